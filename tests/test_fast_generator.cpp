// The fast generator against the reference it must agree with, move record for move
// record, on positions from self-play with the small word list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ai/computer_turn.h"
#include "ai/computer_word.h"
#include "ai/empty_board_scan.h"
#include "ai/fast_generator.h"
#include "ai/reference_generator.h"
#include "tests/computer_fixture.h"
#include "tests/self_play_boards.h"
#include "tests/word_list_store.h"
#include "text/alphabet.h"
#include "text/cp1250.h"

namespace kem {
namespace {

// Stops the scan after a given number of empty fields.
class TStopAfter final : public TScanControl {
 public:
  explicit TStopAfter(int fields) : left_(fields) {}
  bool StopRequested() override { return --left_ <= 0; }

 private:
  int left_;
};

std::string Describe(const TComputerPosition& position, int level, bool disabledWords) {
  std::ostringstream text;
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      const std::uint8_t letter = position.Letters[FieldIndex(x, y)];
      text << (letter == 0 ? '.' : LetterChar(letter));
    }
    text << '\n';
  }
  text << "rack:";
  for (std::uint8_t tile : position.Rack) text << ' ' << int(tile);
  text << " level " << level << (disabledWords ? " disabled words on" : " disabled words off");
  return Cp1250ToUtf8(text.str());
}

// The reference and the fast scan on one input; the whole records must be equal.
// `laid` counts the inputs where a word was laid.
void ExpectSameChoice(const TComputerPosition& position, const TWordStore& words, const TWordGraph& graph,
                      int level, bool disabledWords, int stopAfter, int* laid = nullptr) {
  const TLevelLimits limits = LevelLimits(static_cast<std::uint8_t>(level));
  TMoveRecord reference = FallbackMove(position);
  TMoveRecord fast = reference;
  TStopAfter referenceControl(stopAfter);
  TStopAfter fastControl(stopAfter);
  ReferenceBoardScan(position, words, disabledWords, limits, referenceControl, reference);
  FastBoardScan(position, graph, disabledWords, limits, fastControl, fast);
  ASSERT_EQ(fast, reference) << Describe(position, level, disabledWords) << " stop after " << stopAfter;
  const bool onBoard = std::any_of(fast.Slots.begin(), fast.Slots.end(),
                                   [](const TMoveSlot& slot) { return slot.State == kSlotOnBoard; });
  if (laid != nullptr && onBoard) ++*laid;
}

TEST(FastBoardScan, ChoosesTheReferenceMoveOnSelfPlayPositions) {
  const TWordStore words = test::MakeWordStore(test::ComputerTestWords());
  const TWordGraph graph = *BuildWordGraph(words);
  std::mt19937 random(20260501);
  // The boards are only positions: the fast search plays the games quickly.
  TRunToEnd control;
  const auto fast = [&](const TComputerPosition& position) {
    TMoveRecord move = FallbackMove(position);
    FastBoardScan(position, graph, true, LevelLimits(4), control, move);
    return move;
  };
  const std::vector<TComputerPosition> boards = test::SelfPlayBoards(fast, random, 13);
  ASSERT_GE(boards.size(), 400u);
  int positions = 0;
  for (const TComputerPosition& board : boards) {
    for (int blanks = 0; blanks <= 2; ++blanks) {
      // The reference's time grows with the rack's permutations, and a blank tries 32
      // letters at every depth: racks of 2 to 7 tiles, of 2 or 3 with a blank,
      // keep the whole comparison quick.
      for (int repeat = 0; repeat < (blanks == 0 ? 10 : 2); ++repeat) {
        TComputerPosition position = board;
        const int tiles = blanks == 0 ? 2 + static_cast<int>(random() % 6) : 2 + static_cast<int>(random() % 2);
        position.Rack = test::RandomRack(random, blanks, true, tiles);
        position.BagCount = static_cast<std::int32_t>(random() % 60);
        const int level = static_cast<int>(random() % 5);
        const bool disabledWords = random() % 2 == 0;
        // Now and then the clock stops the scan part way: both must stop alike.
        const int stopAfter = random() % 10 == 0 ? 1 + static_cast<int>(random() % 150) : 1000;
        ExpectSameChoice(position, words, graph, level, disabledWords, stopAfter);
        if (HasFatalFailure()) return;
        ++positions;
      }
    }
  }
  EXPECT_GE(positions, 5000);
}

// Empty boards: only moves over the centre, every level, both settings; mostly racks
// without a blank, which the first-move search serves, stopped now and then.
TEST(FastBoardScan, ChoosesTheReferenceMoveOnTheEmptyBoard) {
  const TWordStore words = test::MakeWordStore(test::ComputerTestWords());
  const TWordGraph graph = *BuildWordGraph(words);
  std::mt19937 random(7);
  int laid = 0;
  for (int i = 0; i < 240; ++i) {
    TComputerPosition position = test::EmptyPosition();
    const int blanks = i % 8 == 0 ? 1 + i % 16 / 8 : 0;
    const int tiles = blanks > 0 ? 5 : 2 + static_cast<int>(random() % 6);
    position.Rack = test::RandomRack(random, blanks, true, tiles);
    const int stopAfter = i % 6 == 1 ? 1 + static_cast<int>(random() % 120) : 1000;
    ExpectSameChoice(position, words, graph, i % 5, i % 2 == 0, stopAfter, &laid);
    if (HasFatalFailure()) return;
  }
  EXPECT_GE(laid, 80);
}

// The fixture's words and `count` seeded words of random letters, 2 to 8 long: with a
// blank most of them can be laid, so the search's ceilings get to prune.
std::vector<std::string> WithRandomWords(int count) {
  std::vector<std::string> words = test::ComputerTestWords();
  std::set<std::string> added(words.begin(), words.end());
  std::mt19937 random(3030);
  for (const std::size_t size = words.size() + static_cast<std::size_t>(count); words.size() < size;) {
    std::string word;
    for (int n = 2 + static_cast<int>(random() % 7); n > 0; --n) word += LetterChar(1 + random() % kLetterCount);
    if (added.insert(Cp1250ToUtf8(word)).second) words.push_back(Cp1250ToUtf8(word));
  }
  return words;
}

// The empty board with every field but the centre of a random kind, so that word
// premiums lie on the lines through the centre.
TComputerPosition ScatteredPremiums(std::mt19937& random) {
  constexpr std::array<std::uint8_t, 7> kKinds{kFieldPlain,   kFieldTriple1,    kFieldTriple2,   kFieldTriple3,
                                               kFieldTriple5, kFieldDoubleWord, kFieldTripleWord};
  TComputerPosition position = test::EmptyPosition();
  for (std::uint8_t& kind : position.FieldKinds) {
    if (kind != kFieldCentre) kind = kKinds[random() % kKinds.size()];
  }
  return position;
}

// Blanks on the empty board: the one-pass scan against the line search it stands in
// for, racks with one or two blanks, every level, both settings, stopped now and
// then; on the fixture's words (where ties between lines are common) and with many
// more words, on the game's fields and on scattered premiums.
TEST(EmptyBoardScan, ChoosesTheLineSearchMoveWithBlanks) {
  struct TCase {
    int RandomWords;
    bool Scattered;
    int Racks;
  };
  for (const TCase& c : {TCase{0, false, 3000}, TCase{20000, false, 600}, TCase{0, true, 1000},
                         TCase{20000, true, 300}}) {
    const TWordStore words = test::MakeWordStore(WithRandomWords(c.RandomWords));
    const TWordGraph graph = *BuildWordGraph(words);
    std::mt19937 random(11 + c.RandomWords);
    int laid = 0;
    for (int i = 0; i < c.Racks; ++i) {
      TComputerPosition position = c.Scattered ? ScatteredPremiums(random) : test::EmptyPosition();
      position.Rack = test::RandomRack(random, 1 + i % 2, true);
      const TLevelLimits limits = LevelLimits(static_cast<std::uint8_t>(i / 2 % 5));
      const bool disabledWords = i / 10 % 2 == 0;
      const int stopAfter = i % 7 == 3 ? 1 + static_cast<int>(random() % 120) : 1000;
      TMoveRecord line = FallbackMove(position);
      TMoveRecord onePass = line;
      TStopAfter lineControl(stopAfter);
      TStopAfter onePassControl(stopAfter);
      LineBoardScan(position, graph, disabledWords, limits, lineControl, line);
      ASSERT_TRUE(EmptyBoardScan(position, graph, disabledWords, limits, onePassControl, onePass));
      ASSERT_EQ(onePass, line) << Describe(position, i / 2 % 5, disabledWords) << " stop after " << stopAfter
                               << ", " << c.RandomWords << " random words" << (c.Scattered ? ", scattered" : "");
      laid += std::any_of(line.Slots.begin(), line.Slots.end(),
                          [](const TMoveSlot& slot) { return slot.State == kSlotOnBoard; });
    }
    EXPECT_GE(laid, c.Racks * 3 / 4) << c.RandomWords << " random words";
  }
}

}  // namespace
}  // namespace kem
