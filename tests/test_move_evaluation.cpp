/*
 * Checks move scoring, the written move line and the words a move forms, on boards built tile by
 * tile. A test starts from a fresh game, puts old tiles on the board, lays new ones to get a move
 * record, and hands game and record to the code under test. The quick preview judges placement and
 * score without a dictionary, while the full check also takes a word store and leaves its result
 * in the game's MoveText and BadWords. The last group ties the two together: the words listed
 * before a move is confirmed must carry verdicts that agree with the full check. Order matters in
 * the setup, since the record is laid on a game that already holds the old tiles.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/move_evaluation.h"
#include "rules/move_text.h"
#include "tests/board_fixture.h"

namespace kem {
namespace {

using test::FreshGame;
using test::LayNew;
using test::Letter;
using test::PutOld;
using test::TTile;

// One board and the verdict wanted for it. A refused move is expected to score 0, so score is
// compared in the invalid cases as well.
struct ScoringCase {
  const char* name;
  std::vector<TTile> old;
  std::vector<TTile> laid;
  bool valid;
  int score;
};

// Points follow from the letters a, o, n = 1, k, t = 2 and ą = 5. A new tile counts in each word
// it joins: for "main word and cross word" the t gives kt = 4 and ot = 3, so 7, and "cross words
// of new tiles" adds no = 2, on = 2 and ko = 3. Word premiums multiply each other: seven letters
// worth 1, six of them new, give 7 * 2 * 3 = 42. Six new tiles earn no bonus, but seven do: 7 + 50
// = 57.
const ScoringCase kScoringCases[] = {
    {"centre triples only value 5", {}, {{6, 7, "k"}, {7, 7, "o"}, {8, 7, "t"}}, true, 5},
    {"value 5 on the centre counts triple", {}, {{7, 7, "ą"}, {8, 7, "a"}}, true, 16},
    {"blank on the centre counts nothing", {}, {{7, 7, "ą", true}, {8, 7, "a"}}, true, 1},
    {"single tile on an empty board", {}, {{7, 7, "a"}}, false, 0},
    {"first move off the centre", {}, {{1, 1, "a"}, {2, 1, "a"}}, false, 0},
    {"gap between new tiles", {}, {{6, 7, "k"}, {8, 7, "t"}}, false, 0},
    {"old tile fills the gap", {{7, 7, "o"}}, {{6, 7, "k"}, {8, 7, "t"}}, true, 5},
    {"double and triple word multiply to six",
     {{6, 2, "a"}},
     {{0, 2, "a"}, {1, 2, "a"}, {2, 2, "a"}, {3, 2, "a"}, {4, 2, "a"}, {5, 2, "a"}},
     true,
     42},
    {"blank on triple word scores nothing but triples", {{1, 2, "a"}}, {{0, 2, "k", true}}, true, 3},
    {"premium under an old tile gives nothing", {{5, 2, "k"}}, {{4, 2, "a"}}, true, 3},
    {"old blank counts nothing", {{5, 2, "k", true}}, {{4, 2, "a"}}, true, 1},
    {"main word and cross word", {{6, 7, "k"}, {7, 6, "o"}}, {{7, 7, "t"}}, true, 7},
    {"cross words of new tiles", {{6, 6, "o"}, {7, 6, "k"}}, {{6, 7, "n"}, {7, 7, "o"}}, true, 7},
    {"vertical reading", {{9, 7, "t"}}, {{9, 8, "o"}, {9, 9, "n"}}, true, 4},
    {"seven tiles add fifty",
     {},
     {{4, 7, "a"}, {5, 7, "a"}, {6, 7, "a"}, {7, 7, "a"}, {8, 7, "a"}, {9, 7, "a"}, {10, 7, "a"}},
     true,
     57},
    {"not touching", {{0, 0, "a"}}, {{5, 5, "a"}, {6, 5, "b"}}, false, 0},
    {"diagonal contact does not count", {{7, 7, "a"}}, {{8, 8, "a"}, {9, 8, "a"}}, false, 0},
    {"tiles not in one line", {}, {{7, 7, "a"}, {8, 8, "a"}}, false, 0},
    {"tile on an occupied field", {{7, 7, "a"}}, {{7, 7, "a"}, {8, 7, "a"}}, false, 0},
};

// The order inside the loop is fixed: old tiles go down first, then the record is made, then the
// preview reads both.
TEST(Scoring, HandBuiltBoards) {
  for (const ScoringCase& c : kScoringCases) {
    SCOPED_TRACE(c.name);
    TGameState game = FreshGame();
    PutOld(game, c.old);
    const TMoveRecord record = LayNew(game, c.laid);
    const TMoveValue value = PreviewMove(game, record);
    EXPECT_EQ(value.Valid, c.valid);
    EXPECT_EQ(value.Score, c.score);
    // The number of laid tiles is reported for refused moves too, so a caller can tell a bad
    // placement from a pass.
    EXPECT_EQ(value.Laid, static_cast<int>(c.laid.size()));
  }
}

// A letter laid on a field of a given kind next to an old "e" (worth 1).
TEST(Scoring, LetterPremiumsMatchTheLetterValue) {
  // One field kind with the points it should give to four letters, one for each letter value that
  // has a tripling field of its own.
  struct Case {
    std::uint8_t kind;
    int a, k, b, ą;  // points of the move for letters worth 1, 2, 3, 5
  };
  // With the neighbouring e worth 1, a tripling field helps just the letter whose value it names:
  // k on kFieldTriple2 gives 2 * 3 + 1 = 7, while b there gives 3 + 1 = 4. The centre behaves like
  // kFieldTriple5, so ą gives 5 * 3 + 1 = 16 on both. Word fields multiply the sum with the e
  // included: b on a double word gives (3 + 1) * 2 = 8.
  const Case cases[] = {
      {kFieldPlain, 2, 3, 4, 6},       {kFieldCentre, 2, 3, 4, 16},
      {kFieldTriple1, 4, 3, 4, 6},     {kFieldTriple2, 2, 7, 4, 6},
      {kFieldTriple3, 2, 3, 10, 6},    {kFieldTriple5, 2, 3, 4, 16},
      {kFieldDoubleWord, 4, 6, 8, 12}, {kFieldTripleWord, 6, 9, 12, 18},
  };
  for (const Case& c : cases) {
    const std::pair<const char*, int> letters[] = {{"a", c.a}, {"k", c.k}, {"b", c.b}, {"ą", c.ą}};
    for (const auto& [letter, points] : letters) {
      SCOPED_TRACE(testing::Message() << "kind " << int{c.kind} << " letter " << letter);
      TGameState game = FreshGame();
      PutOld(game, {{4, 3, "e"}});
      // The kind is written over the board's own layout at (3, 3) before the tile is laid, so one
      // position serves for the whole table. The e to its right makes the placement touch an old
      // tile, without which a single tile would not form a word.
      game.FieldKinds[FieldIndex(3, 3)] = c.kind;
      const TMoveValue value = PreviewMove(game, LayNew(game, {{3, 3, letter}}));
      EXPECT_TRUE(value.Valid);
      EXPECT_EQ(value.Score, points);
    }
  }
}

// A record with nothing laid and nothing exchanged is a pass: valid, worth 0. The steps after it
// change one condition at a time, so each refusal has a single cause.
TEST(Scoring, PassesExchangesAndForeignSeats) {
  TGameState game = FreshGame();
  TMoveRecord record = LayNew(game, {});
  TMoveValue value = PreviewMove(game, record);
  EXPECT_TRUE(value.Valid);
  EXPECT_EQ(value.Score, 0);

  record.Slots[2].State = kSlotExchange;
  EXPECT_TRUE(PreviewMove(game, record).Valid);
  // A single tile is offered for exchange and six are in the bag, yet the move is refused: the
  // limit is on the bag's size and not on having enough tiles for the swap.
  game.BagCount = 6;
  EXPECT_FALSE(PreviewMove(game, record).Valid);
  game.BagCount = 7;
  // The bag is back at seven here, so that it is the player's used-up exchanges that are put to
  // the test.
  game.Player(1).ExchangesLeft = 0;
  EXPECT_FALSE(PreviewMove(game, record).Valid);

  // A new game is needed because the bag and the exchange count were altered above.
  game = FreshGame();
  record = LayNew(game, {{7, 7, "a"}, {8, 7, "a"}});
  // Laying and exchanging exclude each other within one move. Slot 3 is free for this, as the two
  // laid tiles use slots 0 and 1.
  record.Slots[3].State = kSlotExchange;
  EXPECT_FALSE(PreviewMove(game, record).Valid);
  // Slot 3 returns to the rack first, leaving a good move whose only flaw is that it names another
  // seat.
  record.Slots[3].State = kSlotInRack;
  record.Seat = 2;
  EXPECT_FALSE(PreviewMove(game, record).Valid);
}

// A record may hold values no real player could produce, and the preview must refuse them without
// using them as indexes. Coordinates run from 0 to 14, so 15 is the first one outside.
TEST(Scoring, MalformedRecordsAreRefused) {
  TGameState game = FreshGame();
  TMoveRecord record = LayNew(game, {{7, 7, "a"}, {8, 7, "a"}});
  record.Slots[1].X = 15;  // outside the board
  EXPECT_FALSE(PreviewMove(game, record).Valid);
  // The record is made anew so that the bad coordinate does not hide the second check. A slot's
  // index is also its index in the player's rack, which is why emptying Rack[1] spoils the second
  // laid tile.
  record = LayNew(game, {{7, 7, "a"}, {8, 7, "a"}});
  game.Player(1).Rack[1] = kNoTile;  // no tile in the slot laid
  EXPECT_FALSE(PreviewMove(game, record).Valid);
}

// Coordinates count from 0 but are written from 1. A reading along X puts the row number before
// the column letter, one along Y the letter before the number: (9, 7) along Y is column j, row 8.
// The text is four characters wide, so a one-digit row gets a leading space and a two-digit row
// does not.
TEST(MoveText, SquaresOfBothReadings) {
  EXPECT_EQ(SquareText(7, 7, Axis::X), " 8h ");
  EXPECT_EQ(SquareText(9, 7, Axis::Y), " j8 ");
  EXPECT_EQ(SquareText(1, 9, Axis::X), "10b ");
  EXPECT_EQ(SquareText(1, 9, Axis::Y), "b10 ");
  EXPECT_EQ(SquareText(14, 14, Axis::X), "15o ");
}

TEST(MoveText, BlanksAreWrittenInUpperCase) {
  TScannedWord word;
  const char* letters[] = {"ą", "ł", "ś", "ź", "ż", "a"};
  for (const char* letter : letters) word.Letters[word.Length++] = Letter(letter);
  word.Blank = {true, true, true, true, true, false};
  // Bytes are Windows-1250, where for these letters upper and lower case have unrelated codes,
  // such as 0xA5 and 0xB9 for ą. The last "a" is a literal of its own because it is also a
  // hexadecimal digit and would otherwise be read as part of the escape before it.
  EXPECT_EQ(RecordWordText(word), "\xA5\xA3\x8C\x8F\xAF" "a");
  // The lower-case form ignores the blank flags; it is the spelling to use where a blank must
  // count as its letter.
  EXPECT_EQ(LowerWordText(word), "\xB9\xB3\x9C\x9F\xBF" "a");
}

// The record line as lists of moves show it: no leading space or colon, no score.
TEST(MoveText, LineWithoutItsLeadAndScore) {
  // The cut at the comma must cope with lines that have none, and removing the lead must cope with
  // a line that is empty or nothing but the lead.
  const std::pair<const char*, const char*> cases[] = {
      {" 8h kot/ok,12", "8h kot/ok"}, {"10b Kota,7", "10b Kota"}, {": pas", "pas"},
      {": wymiana 3 liter", "wymiana 3 liter"}, {"", ""}, {" ", ""}};
  for (const auto& [line, shown] : cases) EXPECT_EQ(MoveLineText(line), shown) << line;
}

// What the full check should leave behind: the move line in text and the unknown words, parted by
// spaces, in bad. A refused move gets the line of a pass.
struct FullCase {
  const char* name;
  std::vector<TTile> old;
  std::vector<TTile> laid;
  bool valid;
  const char* text;  // UTF-8
  const char* bad;
};

const FullCase kFullCases[] = {
    {"first move", {}, {{7, 7, "k"}, {8, 7, "o"}, {9, 7, "t"}}, true, " 8h kot,5", ""},
    {"vertical word", {{9, 7, "t"}}, {{9, 8, "o"}, {9, 9, "n"}}, true, " j8 ton,4", ""},
    {"blank in upper case", {{9, 7, "t"}}, {{9, 8, "o"}, {9, 9, "n", true}}, true, " j8 toN,3", ""},
    {"main and cross word", {{6, 7, "k"}, {7, 6, "o"}}, {{7, 7, "t"}}, true, " 8g kt/ot,7", ""},
    {"cross words in slot order",
     {{6, 6, "o"}, {7, 6, "k"}},
     {{6, 7, "n"}, {7, 7, "o"}},
     true,
     " 8g no/on/ko,7",
     ""},
    // The reading along Y is well formed too and reports its own words in its order.
    {"both words missing", {{6, 7, "ż"}, {7, 6, "ó"}}, {{7, 7, "t"}}, false, ": pas", "ót żt"},
    {"missing word after a failed first reading", {{6, 7, "k"}, {7, 6, "ó"}}, {{7, 7, "t"}}, false,
     ": pas", "ót"},
    // The reading along Y is not well formed and keeps what the first one found.
    {"word missing from the dictionary", {}, {{7, 7, "k"}, {8, 7, "a"}}, false, ": pas", "ka"},
    {"nothing laid", {}, {}, true, ": pas", ""},
};

// The same word list serves the whole table, so a word reported in bad is one missing from this
// list. The game's texts are Windows-1250 and are converted before they are compared with the
// UTF-8 table.
TEST(FullCheck, TextsAndBadWords) {
  const TWordStore words = test::MakeWordStore({"kot", "ton", "kt", "ot", "no", "on", "ko"});
  for (const FullCase& c : kFullCases) {
    SCOPED_TRACE(c.name);
    TGameState game = FreshGame();
    PutOld(game, c.old);
    const TMoveValue value = EvaluateMove(game, LayNew(game, c.laid), words);
    EXPECT_EQ(value.Valid, c.valid);
    EXPECT_EQ(Cp1250ToUtf8(game.MoveText), c.text);
    EXPECT_EQ(Cp1250ToUtf8(game.BadWords), c.bad);
  }
}

// The preview can score a blank with no letter, since a blank is worth 0 whatever it stands for.
// The full check needs the letter to look the word up.
TEST(FullCheck, UnchosenBlankIsRefusedOnlyByTheFullCheck) {
  const TWordStore words = test::MakeWordStore({"ka"});
  TGameState game = FreshGame();
  TMoveRecord record = LayNew(game, {{7, 7, "k", true}, {8, 7, "a"}});
  record.BlankLetters[0] = 0;
  EXPECT_TRUE(PreviewMove(game, record).Valid);
  // Text from an earlier move is planted here to show that the check clears BadWords even when it
  // refuses for a reason other than an unknown word.
  game.BadWords = "old";
  EXPECT_FALSE(EvaluateMove(game, record, words).Valid);
  EXPECT_EQ(game.MoveText, ": pas");
  EXPECT_EQ(game.BadWords, "");
}

// The word list is empty because an exchange forms no words to look up. The Polish noun changes
// with the number, "1 litery" but "3 liter", hence the two counts. With six tiles in the bag the
// exchange is refused and the line turns into a pass.
TEST(FullCheck, ExchangeTexts) {
  const TWordStore words = test::MakeWordStore({});
  TGameState game = FreshGame();
  TMoveRecord record = LayNew(game, {});
  record.Slots[0].State = kSlotExchange;
  EXPECT_TRUE(EvaluateMove(game, record, words).Valid);
  EXPECT_EQ(game.MoveText, ": wymiana 1 litery");
  record.Slots[4].State = kSlotExchange;
  record.Slots[6].State = kSlotExchange;
  EXPECT_TRUE(EvaluateMove(game, record, words).Valid);
  EXPECT_EQ(game.MoveText, ": wymiana 3 liter");
  game.BagCount = 6;
  EXPECT_FALSE(EvaluateMove(game, record, words).Valid);
  EXPECT_EQ(game.MoveText, ": pas");
}

// The words shown before OK: those of the reading that the preview accepts, each
// judged as the full check will judge it.
TEST(FormedWords, WordsOfTheAcceptedReadingWithTheirVerdicts) {
  using enum TFormedWord::Check;
  // "ko" and "ot" are left out on purpose. The board with ż and ó lists żt before ót, since the
  // preview accepts the reading along X, whereas the full check in the table above ends with the
  // reading along Y and reports ót first.
  const TWordStore words = test::MakeWordStore({"kot", "ton", "kt", "on", "no"});
  const struct {
    const char* name;
    std::vector<TTile> old;
    std::vector<TTile> laid;
    std::vector<std::pair<const char*, TFormedWord::Check>> formed;  // UTF-8
  } cases[] = {
      {"one known word", {}, {{7, 7, "k"}, {8, 7, "o"}, {9, 7, "t"}}, {{"kot", Known}}},
      {"unknown word", {}, {{7, 7, "k"}, {8, 7, "a"}}, {{"ka", Unknown}}},
      {"blank in upper case", {{9, 7, "t"}}, {{9, 8, "o"}, {9, 9, "n", true}}, {{"toN", Known}}},
      {"main word then cross words",
       {{6, 6, "o"}, {7, 6, "k"}},
       {{6, 7, "n"}, {7, 7, "o"}},
       {{"no", Known}, {"on", Known}, {"ko", Unknown}}},
      {"one tile, two words", {{6, 7, "ż"}, {7, 6, "ó"}}, {{7, 7, "t"}}, {{"żt", Unknown}, {"ót", Unknown}}},
      {"not a valid placement", {}, {{7, 7, "k"}, {9, 7, "t"}}, {}},
      {"nothing laid", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGameState game = FreshGame();
    PutOld(game, c.old);
    const TMoveRecord record = LayNew(game, c.laid);
    const std::vector<TFormedWord> formed = FormedWords(game, record, &words);
    // A differing size must stop the test, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(formed.size(), c.formed.size());
    for (std::size_t i = 0; i < formed.size(); ++i) {
      EXPECT_EQ(Cp1250ToUtf8(formed[i].Text), c.formed[i].first);
      EXPECT_EQ(formed[i].Verdict, c.formed[i].second) << c.formed[i].first;
    }
    // The full check refuses exactly the moves with an unknown word.
    const bool anyUnknown =
        std::any_of(formed.begin(), formed.end(), [](const TFormedWord& w) { return w.Verdict == Unknown; });
    // An empty list decides nothing: it comes both from a refused placement and from a valid pass,
    // so the comparison is made only when words were formed.
    if (!formed.empty()) {
      EXPECT_EQ(EvaluateMove(game, record, words).Valid, !anyUnknown);
    }
  }
}

// Words are still listed when they cannot be judged. A blank without a letter shows as "?", and a
// missing dictionary is passed as a null pointer; either leads to Unchecked instead of Unknown.
TEST(FormedWords, UncheckedWithoutADictionaryOrWithAnUnchosenBlank) {
  const TWordStore words = test::MakeWordStore({"ka"});
  TGameState game = FreshGame();
  TMoveRecord record = LayNew(game, {{7, 7, "k", true}, {8, 7, "a"}});
  record.BlankLetters[0] = 0;
  const std::vector<TFormedWord> open = FormedWords(game, record, &words);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].Text, "?a");
  EXPECT_EQ(open[0].Verdict, TFormedWord::Check::Unchecked);
  record.BlankLetters[0] = Letter("k");
  const std::vector<TFormedWord> noDictionary = FormedWords(game, record, nullptr);
  ASSERT_EQ(noDictionary.size(), 1u);
  EXPECT_EQ(noDictionary[0].Text, "Ka");
  EXPECT_EQ(noDictionary[0].Verdict, TFormedWord::Check::Unchecked);
}

}  // namespace
}  // namespace kem
