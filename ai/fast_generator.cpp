#include "ai/fast_generator.h"

#include <algorithm>
#include <bit>

#include "ai/board_line.h"
#include "ai/computer_word.h"
#include "ai/cross_checks.h"
#include "ai/empty_board_scan.h"
#include "ai/line_score.h"
#include "ai/working_move_replay.h"
#include "rules/word_scan.h"

namespace kem {
namespace {

std::int32_t TileValue(std::uint8_t tile) { return tile == kBlank || tile == kNoTile ? 0 : LetterValue(tile); }

// The reference's search with its order kept: the same lines in the same order and,
// within a line, the same depth-first order of rack slots and blank letters. What
// makes it fast: the word graph answers each prefix in one step per letter, letters
// that would spoil a cross word are never tried, a tile equal to a lower free one is
// not tried again (it could only tie, and ties go to the first found), lines that
// cannot touch the board are skipped, scores are summed as the tiles go down, and a
// branch whose best possible score cannot beat the best so far is not entered.
class TFastScan {
 public:
  TFastScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords, TLevelLimits limits);
  // True when a candidate was accepted; Best() is then the last accepted.
  bool Run(TScanControl& control);
  const TCandidatePath& Best() const { return best_; }

 private:
  using TSums = TLineSums;

  void SearchLine(int x, int y, bool alongRow);
  void Extend(int s, std::uint32_t node, TSums sums);
  void LayBlank(int s, std::uint32_t node, std::uint32_t open, TSums sums);
  void Lay(int s, int r, std::uint8_t letter, std::uint32_t child, TSums sums);
  void Consider(int s, std::uint32_t node, const TSums& sums, bool crossWord);
  std::int32_t Ceiling(int s, std::uint32_t node, const TSums& sums) const;
  bool CanTouch(int s, std::uint32_t node, bool blankFree) const;
  // A tile that may be laid at all: not an empty slot nor a second blank.
  bool Layable(int r) const { return position_.Rack[r] != kNoTile && (position_.Rack[r] != kBlank || r == blankSlot_); }

  const TComputerPosition& position_;
  const TWordGraph& graph_;
  const bool disabledWords_;
  const TLevelLimits limits_;
  int blankSlot_ = -1;  // only the lowest blank is ever laid
  std::array<int, kRackSize> byValue_{};  // the rack slots, highest tile value first
  TCrossChecks cross_;
  TBoardLine line_;
  std::array<TSlotField, kRackSize> fields_{};
  std::array<bool, kRackSize> touches_{};  // a move up to this slot touches the board
  int firstTouch_ = 0;                     // the first slot with touches_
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
  for (int r = 0; r < kRackSize; ++r) byValue_[r] = r;
  std::stable_sort(byValue_.begin(), byValue_.end(),
                   [&](int a, int b) { return TileValue(position.Rack[a]) > TileValue(position.Rack[b]); });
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
  firstTouch_ = LineFields(position_.FieldKinds, cross_, line_, fields_, touches_);
  if (firstTouch_ == line_.Slots) return;
  path_.X = x;
  path_.Y = y;
  path_.AlongRow = alongRow;
  word_ = line_.Letters;
  Extend(0, line_.StartNode, TSums{line_.LeadPoints, 1, 0});
}

// Each rack slot the reference would try on slot s whose try is not a copy of an
// earlier one: a free tile, not a second blank, and no lower free tile of its letter.
void TFastScan::Extend(int s, std::uint32_t node, TSums sums) {
  // Only the blank's 32 letters make a branch big enough to be worth the sum.
  const bool blankFree = blankSlot_ >= 0 && !used_[blankSlot_];
  if (blankFree && bestScore_ > 0 && Ceiling(s, node, sums) <= bestScore_) return;
  if (s < firstTouch_ && !CanTouch(s, node, blankFree)) return;
  const std::uint32_t open = graph_.Letters(node) & fields_[s].Check->Allowed;
  std::uint32_t tried = 0;
  for (int r = 0; r < kRackSize && open != 0 && !capped_; ++r) {
    const std::uint8_t tile = position_.Rack[r];
    if (used_[r] || tile == kNoTile) continue;
    if (r == blankSlot_) {
      LayBlank(s, node, open, sums);
      continue;
    }
    const std::uint32_t bit = tile == kBlank ? 0 : LetterBit(tile);  // a second blank is never laid
    if ((tried & bit) == 0 && (open & bit) != 0) Lay(s, r, tile, graph_.Child(node, tile), sums);
    tried |= bit;
  }
}

// Whether some free tile may still lie on the first slot that touches the board
// when the tiles before it are laid from slot s on, as far as the graph can tell.
bool TFastScan::CanTouch(int s, std::uint32_t node, bool blankFree) const {
  const int distance = firstTouch_ - s;
  if (distance > TWordGraph::kAheadDistance) return true;
  std::uint32_t tiles = blankFree ? 0xFFFFFFFF : 0;
  for (int r = 0; r < kRackSize && !blankFree; ++r) {
    if (!used_[r] && Layable(r)) tiles |= LetterBit(position_.Rack[r]);
  }
  return (graph_.LettersAhead(node, distance) & fields_[firstTouch_].Check->Allowed & tiles) != 0;
}

// The blank on slot s: one pass over the node's children, laying the letters that
// fit across in letter order.
void TFastScan::LayBlank(int s, std::uint32_t node, std::uint32_t open, TSums sums) {
  const std::uint32_t* children = graph_.ChildList(node);
  for (std::uint32_t rest = graph_.Letters(node); rest != 0 && !capped_; rest &= rest - 1, ++children) {
    const auto letter = static_cast<std::uint8_t>(std::countr_zero(rest) + 1);
    if ((open & LetterBit(letter)) != 0) Lay(s, blankSlot_, letter, *children, sums);
  }
}

void TFastScan::Lay(int s, int r, std::uint8_t letter, std::uint32_t child, TSums sums) {
  const std::uint32_t next = AfterOldLetters(graph_, line_, child, s);
  if (next == kNoNode) return;
  const TSlotField& field = fields_[s];
  const std::int32_t points = r == blankSlot_ ? 0 : LetterPoints(letter, field.Kind);
  AddLaidTile(sums, field, points, line_.AfterPoints[s]);
  used_[r] = true;
  path_.Choices[s] = TChoice{static_cast<std::uint8_t>(r), letter};
  word_[line_.Offset[s]] = letter;
  if (touches_[s]) Consider(s, next, sums, field.Check->HasWord);
  if (s + 1 < line_.Slots && !capped_) Extend(s + 1, next, sums);
  word_[line_.Offset[s]] = 0;
  used_[r] = false;
}

// Above what no move can score that lays the tiles of slots 0..s-1 as now and more
// from slot s on.
std::int32_t TFastScan::Ceiling(int s, std::uint32_t node, const TSums& sums) const {
  TFreeValues free;
  for (int i = 0; i < kRackSize; ++i) {
    const int r = byValue_[i];
    if (!used_[r] && Layable(r)) free.Values[free.Count++] = TileValue(position_.Rack[r]);
  }
  return ScoreCeiling(line_, fields_, s, graph_.Reach(node), sums, free);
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
  if (graph.Root() == kNoNode || EmptyBoardScan(position, graph, disabledWords, limits, control, computerMove)) return;
  LineBoardScan(position, graph, disabledWords, limits, control, computerMove);
}

void LineBoardScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                   TLevelLimits limits, TScanControl& control, TMoveRecord& computerMove) {
  if (graph.Root() == kNoNode) return;
  TFastScan scan(position, graph, disabledWords, limits);
  if (scan.Run(control)) computerMove = ReferenceWorkingMove(position, graph, limits, scan.Best());
}

}  // namespace kem
