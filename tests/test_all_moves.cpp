// The list of every move against an exhaustive check that knows nothing of the word
// graph: every placement of every ordering of the rack's tiles, each blank as every
// letter, judged by the move check with every word looked up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "ai/all_moves.h"
#include "ai/computer_word.h"
#include "ai/fast_generator.h"
#include "rules/move_evaluation.h"
#include "tests/computer_fixture.h"
#include "tests/self_play_boards.h"
#include "tests/word_list_store.h"

namespace kem {
namespace {

// A placement as a set: each laid tile's field, letter and whether it is a blank.
using TPlacementKey = std::vector<std::array<int, 4>>;

struct TJudged {
  std::int32_t Score = 0;
  std::string Text;  // the record line for the lowest rack slots in line order
};

TGameState GameOf(const TComputerPosition& position) {
  TGameState game;
  game.Letters = position.Letters;
  game.FieldKinds = position.FieldKinds;
  game.CurrentSeat = position.Seat;
  game.Player(position.Seat).Rack = position.Rack;
  return game;
}

TPlacementKey KeyOf(const TComputerPosition& position, const TMoveRecord& record) {
  TPlacementKey key;
  for (int i = 0; i < kRackSize; ++i) {
    const TMoveSlot& slot = record.Slots[i];
    if (slot.State != kSlotOnBoard) continue;
    const bool blank = position.Rack[i] == kBlank;
    key.push_back({slot.X, slot.Y, blank ? record.BlankLetters[i] : position.Rack[i], blank});
  }
  std::sort(key.begin(), key.end());
  return key;
}

// Tries every ordering of rack slots on the empty fields of one line from its first
// field. Equal tiles are taken lowest slot first (another order lays the same tiles),
// and a one-tile move is tried along the row only (its record is the same along the
// column). Fields that are not the next empty ones of the line would leave a gap.
class TExhaustiveCheck {
 public:
  TExhaustiveCheck(const TComputerPosition& position, const TWordStore& words)
      : position_(position), words_(words), game_(GameOf(position)) {}

  std::map<TPlacementKey, TJudged> Run() {
    for (int x = 0; x < kBoardSize; ++x) {
      for (int y = 0; y < kBoardSize; ++y) {
        if (position_.Letters[FieldIndex(x, y)] != 0) continue;
        for (const bool alongRow : {true, false}) {
          fields_.clear();
          for (int c = alongRow ? x : y; c < kBoardSize; ++c) {
            const int cell = alongRow ? FieldIndex(c, y) : FieldIndex(x, c);
            if (position_.Letters[cell] == 0) fields_.push_back({alongRow ? c : x, alongRow ? y : c});
          }
          alongRow_ = alongRow;
          ResetMoveRecord(record_, game_, position_.Seat);
          Place(0);
        }
      }
    }
    return found_;
  }

 private:
  void Place(std::size_t depth) {
    if (depth == fields_.size()) return;
    for (int slot = 0; slot < kRackSize; ++slot) {
      if (!Free(slot) || LowerFreeTwin(slot)) continue;
      record_.Slots[slot] = {kSlotOnBoard, static_cast<std::uint8_t>(fields_[depth][0]),
                             static_cast<std::uint8_t>(fields_[depth][1])};
      const bool blank = position_.Rack[slot] == kBlank;
      for (int letter = blank ? 1 : 0; letter <= (blank ? kLetterCount : 0); ++letter) {
        record_.BlankLetters[slot] = static_cast<std::uint8_t>(letter);
        if (depth > 0 || alongRow_) Judge();
        Place(depth + 1);
      }
      record_.Slots[slot] = {kSlotInRack, static_cast<std::uint8_t>(slot), 0};
      record_.BlankLetters[slot] = 0;
    }
  }

  bool Free(int slot) const { return record_.Slots[slot].State == kSlotInRack; }
  bool LowerFreeTwin(int slot) const {
    for (int lower = 0; lower < slot; ++lower) {
      if (Free(lower) && position_.Rack[lower] == position_.Rack[slot]) return true;
    }
    return false;
  }

  void Judge() {
    const TMoveValue value = EvaluateMove(game_, record_, words_);
    if (value.Valid) found_[KeyOf(position_, record_)] = {value.Score, game_.MoveText};
  }

  const TComputerPosition& position_;
  const TWordStore& words_;
  TGameState game_;
  TMoveRecord record_;
  std::vector<std::array<int, 2>> fields_;
  bool alongRow_ = true;
  std::map<TPlacementKey, TJudged> found_;
};

// The words that the computer may lay: the store without the disallowed words.
TWordStore ComputerWordsOnly(const std::vector<std::string>& words) {
  std::vector<std::string> kept;
  for (const std::string& word : words) {
    std::array<std::uint8_t, 32> codes{};
    const std::string cp1250 = Utf8ToCp1250(word);
    for (std::size_t i = 0; i < cp1250.size() && i + 1 < codes.size(); ++i) {
      codes[i] = LetterCode(static_cast<unsigned char>(cp1250[i]));
    }
    if (!IsDisallowedWord(codes.data())) kept.push_back(word);
  }
  return test::MakeWordStore(kept);
}

std::string Describe(const TComputerPosition& position) {
  std::string text;
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      const std::uint8_t letter = position.Letters[FieldIndex(x, y)];
      text += letter == 0 ? '.' : LetterChar(letter);
    }
    text += '\n';
  }
  text += "rack:";
  for (std::uint8_t tile : position.Rack) text += ' ' + std::to_string(tile);
  return Cp1250ToUtf8(text);
}

// Compares the list with the check's moves; adds how many moves were compared.
void ExpectSameMoves(const TComputerPosition& position, const std::vector<TFoundMove>& listed,
                     const std::map<TPlacementKey, TJudged>& expected, std::size_t& compared) {
  compared += expected.size();
  std::map<TPlacementKey, TJudged> got;
  for (const TFoundMove& move : listed) {
    const TPlacementKey key = KeyOf(position, FoundMoveRecord(position, move));
    ASSERT_EQ(static_cast<int>(key.size()), move.Tiles) << Describe(position);
    ASSERT_TRUE(got.emplace(key, TJudged{move.Score, FoundMoveText(position, move)}).second)
        << "listed twice: " << FoundMoveText(position, move) << "\n" << Describe(position);
  }
  for (const auto& [key, judged] : expected) {
    const auto it = got.find(key);
    ASSERT_NE(it, got.end()) << "missing: " << judged.Text << "\n" << Describe(position);
    EXPECT_EQ(it->second.Score, judged.Score) << judged.Text << "\n" << Describe(position);
    EXPECT_EQ(it->second.Text, judged.Text) << Describe(position);
  }
  for (const auto& [key, judged] : got) {
    ASSERT_TRUE(expected.contains(key)) << "not a legal move: " << judged.Text << "\n" << Describe(position);
  }
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(), BetterMove));
}

class AllMoves : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    words_ = new std::vector<std::string>(test::ComputerTestWords());
    store_ = new TWordStore(test::MakeWordStore(*words_));
    computerStore_ = new TWordStore(ComputerWordsOnly(*words_));
    graph_ = new TWordGraph(*BuildWordGraph(*store_));
    std::mt19937 random(20261215);
    TRunToEnd control;
    const auto fast = [&](const TComputerPosition& position) {
      TMoveRecord move = FallbackMove(position);
      FastBoardScan(position, *graph_, true, LevelLimits(4), control, move);
      return move;
    };
    boards_ = new std::vector<TComputerPosition>(test::SelfPlayBoards(fast, random, 2));
  }
  static void TearDownTestSuite() {
    delete boards_;
    delete graph_;
    delete computerStore_;
    delete store_;
    delete words_;
  }

  static std::vector<std::string>* words_;
  static TWordStore* store_;
  static TWordStore* computerStore_;
  static TWordGraph* graph_;
  static std::vector<TComputerPosition>* boards_;
};

std::vector<std::string>* AllMoves::words_ = nullptr;
TWordStore* AllMoves::store_ = nullptr;
TWordStore* AllMoves::computerStore_ = nullptr;
TWordGraph* AllMoves::graph_ = nullptr;
std::vector<TComputerPosition>* AllMoves::boards_ = nullptr;

// The exhaustive check costs (tiles)! orderings per line, and 32 letters per blank:
// small racks, and a blank only with few tiles beside it.
TEST_F(AllMoves, AgreeWithTheExhaustiveCheckOnSelfPlayPositions) {
  ASSERT_GE(boards_->size(), 40u);
  std::mt19937 random(5);
  const struct {
    int Blanks;
    int Tiles;
    int Positions;
  } cases[] = {{0, 4, 24}, {0, 5, 4}, {1, 3, 6}, {2, 2, 2}};
  std::size_t compared = 0;
  for (const auto& c : cases) {
    for (int i = 0; i < c.Positions; ++i) {
      TComputerPosition position = (*boards_)[random() % boards_->size()];
      position.Rack = test::RandomRack(random, c.Blanks, false, c.Tiles);
      const bool disabledWords = i % 2 == 1;
      const TWordStore& judge = disabledWords ? *computerStore_ : *store_;
      ExpectSameMoves(position, ListMoves(position, *graph_, disabledWords),
                      TExhaustiveCheck(position, judge).Run(), compared);
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_GE(compared, 250u);
}

TEST_F(AllMoves, AgreeWithTheExhaustiveCheckOnTheEmptyBoard) {
  std::mt19937 random(11);
  std::size_t compared = 0;
  for (const int blanks : {0, 1}) {
    TComputerPosition position = test::EmptyPosition();
    position.Rack = test::RandomRack(random, blanks, false, blanks == 0 ? 5 : 3);
    ExpectSameMoves(position, ListMoves(position, *graph_, false), TExhaustiveCheck(position, *store_).Run(),
                    compared);
    if (HasFatalFailure()) return;
  }
  EXPECT_GE(compared, 10u);
}

// Level 5 plays a best move: it is in the list, and nothing listed scores more, but
// for moves with both blanks, which the computer never lays.
TEST_F(AllMoves, HoldTheLevelFiveMoveAtTheTopScore) {
  std::mt19937 random(17);
  int laid = 0;
  for (std::size_t i = 0; i < boards_->size(); ++i) {
    TComputerPosition position = (*boards_)[i];
    position.Rack = test::RandomRack(random, static_cast<int>(i % 3), true);
    position.BagCount = 50;
    const bool disabledWords = i % 2 == 0;
    TRunToEnd control;
    TMoveRecord chosen = FallbackMove(position);
    FastBoardScan(position, *graph_, disabledWords, LevelLimits(4), control, chosen);
    const std::vector<TFoundMove> listed = ListMoves(position, *graph_, disabledWords);
    TGameState game = GameOf(position);
    const TMoveValue value = PreviewMove(game, chosen);
    if (value.Laid == 0) {
      EXPECT_TRUE(listed.empty()) << Describe(position);
      continue;
    }
    ++laid;
    ASSERT_FALSE(listed.empty()) << Describe(position);
    const bool twoBlanks = std::count(position.Rack.begin(), position.Rack.end(), kBlank) == 2;
    if (twoBlanks) {
      EXPECT_GE(listed.front().Score, value.Score) << Describe(position);
    } else {
      EXPECT_EQ(listed.front().Score, value.Score) << Describe(position);
    }
    const TPlacementKey key = KeyOf(position, chosen);
    const auto same = [&](const TFoundMove& move) { return KeyOf(position, FoundMoveRecord(position, move)) == key; };
    const auto it = std::find_if(listed.begin(), listed.end(), same);
    ASSERT_NE(it, listed.end()) << Describe(position);
    EXPECT_EQ(it->Score, value.Score);
  }
  EXPECT_GE(laid, 30);
}

// The limited list is the full list cut short, ties and all.
TEST_F(AllMoves, TopMovesAreTheHeadOfTheFullList) {
  std::mt19937 random(23);
  for (std::size_t i = 0; i < boards_->size(); i += 3) {
    TComputerPosition position = (*boards_)[i];
    position.Rack = test::RandomRack(random, static_cast<int>(i % 3), true);
    const std::vector<TFoundMove> all = ListMoves(position, *graph_, true);
    for (const int limit : {1, 3, 10, 100}) {
      const std::vector<TFoundMove> top = ListMoves(position, *graph_, true, limit);
      const std::vector<TFoundMove> head(all.begin(), all.begin() + std::min<std::size_t>(limit, all.size()));
      ASSERT_EQ(top, head) << "limit " << limit << "\n" << Describe(position);
    }
  }
}

// Scores of several bytes: on an empty board of triple word fields, every word of two
// to four different letters of a rack of high values. The full list is in the same
// order as the limited one, which keeps its moves apart.
TEST(AllMovesScores, OrderScoresOfSeveralBytes) {
  const std::vector<std::string> letters = {"\xC5\xBA", "\xC4\x87", "\xC5\x84", "\xC3\xB3",
                                            "\xC5\x82", "\xC4\x99", "\xC4\x85"};  // źćńółęą
  std::vector<std::string> words;
  const std::size_t n = letters.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      words.push_back(letters[i] + letters[j]);
      for (std::size_t k = 0; k < n; ++k) {
        if (k == i || k == j) continue;
        words.push_back(letters[i] + letters[j] + letters[k]);
        for (std::size_t l = 0; l < n; ++l) {
          if (l != i && l != j && l != k) words.push_back(letters[i] + letters[j] + letters[k] + letters[l]);
        }
      }
    }
  }
  const TWordStore store = test::MakeWordStore(words);
  const TWordGraph graph = *BuildWordGraph(store);
  TComputerPosition position = test::EmptyPosition();
  for (std::uint8_t& kind : position.FieldKinds) {
    if (kind != kFieldCentre) kind = kFieldTripleWord;
  }
  for (std::size_t slot = 0; slot < n; ++slot) position.Rack[slot] = test::Letter(letters[slot]);
  for (const bool blank : {false, true}) {
    if (blank) position.Rack[2] = kBlank;
    const std::vector<TFoundMove> all = ListMoves(position, graph, false);
    ASSERT_GT(all.size(), 1000u);
    EXPECT_GT(all.front().Score, 0xFF);
    EXPECT_EQ(all, ListMoves(position, graph, false, static_cast<int>(all.size()))) << "blank " << blank;
  }
}

}  // namespace
}  // namespace kem
