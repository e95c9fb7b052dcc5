// The fast generator against the reference it must agree with, move record for move
// record, on positions from self-play with the small word list.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ai/computer_turn.h"
#include "ai/computer_word.h"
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

}  // namespace
}  // namespace kem
