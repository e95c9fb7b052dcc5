#include "ai/fast_generator.h"

#include <bit>

#include "ai/board_line.h"
#include "ai/computer_word.h"
#include "ai/cross_checks.h"
#include "ai/working_move_replay.h"
#include "rules/word_scan.h"

namespace kem {
namespace {

// The reference's search with its order kept: the same lines in the same order and,
// within a line, the same depth-first order of rack slots and blank letters. What
// makes it fast: the word graph answers each prefix in one step per letter, letters
// that would spoil a cross word are never tried, a tile equal to a lower free one is
// not tried again (it could only tie, and ties go to the first found), lines that
// cannot touch the board are skipped, and scores are summed as the tiles go down.
class TFastScan {
 public:
  TFastScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords, TLevelLimits limits);
  // True when a candidate was accepted; Best() is then the last accepted.
  bool Run(TScanControl& control);
  const TCandidatePath& Best() const { return best_; }

 private:
  // Running sums of a partial move along the line.
  struct TSums {
    std::int32_t Main = 0;        // letter points of the main word
    std::int32_t Multiplier = 1;  // its word multiplier
    std::int32_t Cross = 0;       // finished cross words
  };

  void SearchLine(int x, int y, bool alongRow);
  void Extend(int s, std::uint32_t node, TSums sums);
  void Lay(int s, int r, std::uint8_t letter, std::uint32_t node, TSums sums);
  void Consider(int s, std::uint32_t node, const TSums& sums, bool crossWord);
  bool Tryable(int r) const;

  const TComputerPosition& position_;
  const TWordGraph& graph_;
  const bool disabledWords_;
  const TLevelLimits limits_;
  int blankSlot_ = -1;  // only the lowest blank is ever laid
  TCrossChecks cross_;
  TBoardLine line_;
  std::array<bool, kRackSize> touches_{};  // a move up to this slot touches the board
  std::array<bool, kRackSize> used_{};
  std::array<std::uint8_t, kBoardSize + 1> word_{};  // the line with the tiles laid so far
  TCandidatePath path_;
  TCandidatePath best_;
  std::int32_t bestScore_ = 0;
  bool capped_ = false;  // the cap is reached: nothing can be accepted any more
};

TFastScan::TFastScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                     TLevelLimits limits)
    : position_(position), graph_(graph), disabledWords_(disabledWords), limits_(limits) {
  for (int r = kRackSize - 1; r >= 0; --r) {
    if (position.Rack[r] == kBlank) blankSlot_ = r;
  }
}

bool TFastScan::Run(TScanControl& control) {
  ComputeCrossChecks(position_, graph_, disabledWords_, cross_);
  for (int y = 0; y < kBoardSize && !capped_; ++y) {
    for (int x = 0; x < kBoardSize && !capped_; ++x) {
      if (position_.Letters[FieldIndex(x, y)] != 0) continue;
      SearchLine(x, y, true);
      SearchLine(x, y, false);
      if (control.StopRequested()) return bestScore_ > 0;
    }
  }
  return bestScore_ > 0;
}

void TFastScan::SearchLine(int x, int y, bool alongRow) {
  BuildBoardLine(position_, graph_, x, y, alongRow, limits_.MaxTiles, line_);
  if (line_.StartNode == kNoNode) return;
  bool touches = line_.Offset[0] > 0;
  for (int s = 0; s < line_.Slots; ++s) {
    const int cell = FieldIndex(line_.X[s], line_.Y[s]);
    touches = touches || cross_[alongRow ? 0 : 1][cell].HasWord || line_.AfterLength[s] > 0 ||
              position_.FieldKinds[cell] == kFieldCentre;
    touches_[s] = touches;
  }
  if (!touches) return;
  path_.X = x;
  path_.Y = y;
  path_.AlongRow = alongRow;
  word_ = line_.Letters;
  Extend(0, line_.StartNode, TSums{line_.LeadPoints, 1, 0});
}

// A rack slot the reference would try here and whose try is not a copy of an
// earlier one: a free tile, not a second blank, and no lower free tile of its letter.
bool TFastScan::Tryable(int r) const {
  const std::uint8_t tile = position_.Rack[r];
  if (used_[r] || tile == kNoTile) return false;
  if (tile == kBlank) return r == blankSlot_;
  for (int lower = 0; lower < r; ++lower) {
    if (!used_[lower] && position_.Rack[lower] == tile) return false;
  }
  return true;
}

void TFastScan::Extend(int s, std::uint32_t node, TSums sums) {
  const TCrossCheck& check = cross_[line_.AlongRow ? 0 : 1][FieldIndex(line_.X[s], line_.Y[s])];
  const std::uint32_t open = graph_.Letters(node) & check.Allowed;
  for (int r = 0; r < kRackSize && open != 0 && !capped_; ++r) {
    if (!Tryable(r)) continue;
    if (r != blankSlot_) {
      if ((open & LetterBit(position_.Rack[r])) != 0) Lay(s, r, position_.Rack[r], node, sums);
      continue;
    }
    // A blank: one pass over the letters that both go on in the graph and fit across.
    for (std::uint32_t letters = open; letters != 0 && !capped_; letters &= letters - 1) {
      Lay(s, r, static_cast<std::uint8_t>(std::countr_zero(letters) + 1), node, sums);
    }
  }
}

void TFastScan::Lay(int s, int r, std::uint8_t letter, std::uint32_t node, TSums sums) {
  const std::uint32_t next = AfterSlot(graph_, line_, node, s, letter);
  if (next == kNoNode) return;
  const int cell = FieldIndex(line_.X[s], line_.Y[s]);
  const std::uint8_t kind = position_.FieldKinds[cell];
  const TCrossCheck& check = cross_[line_.AlongRow ? 0 : 1][cell];
  const std::int32_t points = r == blankSlot_ ? 0 : LetterPoints(letter, kind);
  const std::int32_t multiplier = WordMultiplier(kind);
  sums.Main += points + line_.AfterPoints[s];
  sums.Multiplier *= multiplier;
  if (check.HasWord) sums.Cross += (check.OldPoints + points) * multiplier;
  used_[r] = true;
  path_.Choices[s] = TChoice{static_cast<std::uint8_t>(r), letter};
  word_[line_.Offset[s]] = letter;
  if (touches_[s]) Consider(s, next, sums, check.HasWord);
  if (s + 1 < line_.Slots && !capped_) Extend(s + 1, next, sums);
  word_[line_.Offset[s]] = 0;
  used_[r] = false;
}

// The tiles on slots 0..s as a candidate, judged as the reference's rules judge it.
void TFastScan::Consider(int s, std::uint32_t node, const TSums& sums, bool crossWord) {
  const int tiles = s + 1;
  // One tile is also read across: its word along the line then need not be a word
  // when it has a single letter, as long as the word across has two or more.
  const bool mainWord = tiles > 1 || line_.Offset[0] + line_.AfterLength[0] > 0;
  if (!mainWord && !crossWord) return;
  std::int32_t score = (mainWord ? sums.Main * sums.Multiplier : 0) + sums.Cross;
  if (tiles == kRackSize) score += kAllTilesBonus;
  if (score <= bestScore_ || score > limits_.ScoreCap) return;
  if (mainWord && (!graph_.EndsWord(node) || (disabledWords_ && IsDisallowedWord(word_.data())))) return;
  bestScore_ = score;
  best_ = path_;
  best_.Tiles = tiles;
  capped_ = score == limits_.ScoreCap;
}

}  // namespace

void FastBoardScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                   TLevelLimits limits, TScanControl& control, TMoveRecord& computerMove) {
  if (graph.Root() == kNoNode) return;
  TFastScan scan(position, graph, disabledWords, limits);
  if (scan.Run(control)) computerMove = ReferenceWorkingMove(position, graph, limits, scan.Best());
}

}  // namespace kem
