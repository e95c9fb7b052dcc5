#include "ai/empty_board_scan.h"

#include <algorithm>
#include <bit>

#include "ai/board_line.h"
#include "ai/computer_word.h"
#include "ai/line_score.h"
#include "rules/word_scan.h"

namespace kem {
namespace {

// Lines through centre fields worth scoring; a field layout with more falls back to
// the line search.
constexpr int kMaxCentreLines = 32;

// No field of an empty board has a word across.
const TCrossChecks kNothingAcross{};

// A line of the empty board whose search can lay a word over a centre field.
struct TCentreLine {
  int X = 0;
  int Y = 0;
  bool AlongRow = true;
  int Slots = 0;       // fields a move may cover from the line's start
  int FirstTouch = 0;  // the first of them on a centre field
  std::array<std::uint8_t, kRackSize> Kinds{};

  bool SameFields(const TCentreLine& other) const {
    return Slots == other.Slots && FirstTouch == other.FirstTouch &&
           std::equal(Kinds.begin(), Kinds.begin() + Slots, other.Kinds.begin());
  }
};

// What the score ceiling reads of a line.
struct TLineFields {
  TBoardLine Line;
  std::array<TSlotField, kRackSize> Fields{};
};

// The line search meets the candidates line by line and, within a line, in its
// depth-first order; it keeps the first of the highest score within the cap. Here the
// words come once in that depth-first order and each is scored on every line, so the
// winner is the highest score, then the earliest line, then the earliest word. While
// the blank is free a branch is entered only when some line's ceiling can still win.
class TEmptyBoardScan {
 public:
  TEmptyBoardScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                  TLevelLimits limits);

  // False when the field layout has too many lines through centre fields.
  bool FindLines();
  // Keeps the lines the line search reaches before `control` stops it, as it asks
  // once per empty field.
  void StopWhere(TScanControl& control);
  bool Run(TCandidatePath& best);

 private:
  void AddLine(int x, int y, bool alongRow);
  TLineFields CeilingFields(const TCentreLine& line) const;
  void Extend(int s, std::uint32_t node);
  void Lay(int s, int r, std::uint8_t letter, std::uint32_t child);
  void Score(int tiles);
  bool CanWin(int s, std::uint32_t node) const;
  TFreeValues FreeValues() const;

  const TComputerPosition& position_;
  const TWordGraph& graph_;
  const bool disabledWords_;
  const TLevelLimits limits_;
  int blankSlot_ = -1;  // only the lowest blank is ever laid, as in the line search
  std::array<TCentreLine, kMaxCentreLines> lines_{};
  const TLineFields* fields_ = nullptr;  // per line, while the blank is on the rack
  int lineCount_ = 0;
  bool tooMany_ = false;
  int mostSlots_ = 0;
  // Per line: each rack slot's points on each of its fields, and the word multiplier
  // of its first n fields.
  std::array<std::array<std::array<std::int32_t, kRackSize>, kRackSize>, kMaxCentreLines> points_{};
  std::array<std::array<std::int32_t, kRackSize + 1>, kMaxCentreLines> multipliers_{};
  std::array<bool, kRackSize> used_{};
  std::array<std::uint8_t, kRackSize> slots_{};      // the rack slot of each letter laid
  std::array<std::uint8_t, kRackSize + 1> word_{};   // its letters, ended by 0
  std::int32_t bestScore_ = 0;
  int bestLine_ = 0;
  TCandidatePath best_;
};

TEmptyBoardScan::TEmptyBoardScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                                 TLevelLimits limits)
    : position_(position), graph_(graph), disabledWords_(disabledWords), limits_(limits) {
  const auto blank = std::find(position.Rack.begin(), position.Rack.end(), kBlank);
  if (blank != position.Rack.end()) blankSlot_ = static_cast<int>(blank - position.Rack.begin());
}

bool TEmptyBoardScan::FindLines() {
  for (int y = 0; y < kBoardSize && !tooMany_; ++y) {
    for (int x = 0; x < kBoardSize && !tooMany_; ++x) {
      AddLine(x, y, true);
      AddLine(x, y, false);
    }
  }
  return !tooMany_;
}

void TEmptyBoardScan::StopWhere(TScanControl& control) {
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      if (!control.StopRequested()) continue;
      int reached = 0;
      while (reached < lineCount_ && lines_[reached].Y * kBoardSize + lines_[reached].X <= y * kBoardSize + x) ++reached;
      lineCount_ = reached;
      return;
    }
  }
}

// The line from (x, y), unless it misses every centre field or scores as an earlier
// line does (its words could then only tie, and ties go to the earlier line).
void TEmptyBoardScan::AddLine(int x, int y, bool alongRow) {
  TCentreLine line{x, y, alongRow, 0, -1, {}};
  line.Slots = std::min({limits_.MaxTiles, kRackSize, kBoardSize - (alongRow ? x : y)});
  for (int s = 0; s < line.Slots; ++s) {
    line.Kinds[s] = position_.FieldKinds[alongRow ? FieldIndex(x + s, y) : FieldIndex(x, y + s)];
    if (line.FirstTouch < 0 && line.Kinds[s] == kFieldCentre) line.FirstTouch = s;
  }
  if (line.FirstTouch < 0) return;
  for (int i = 0; i < lineCount_; ++i) {
    if (lines_[i].SameFields(line)) return;
  }
  if (lineCount_ == kMaxCentreLines) {
    tooMany_ = true;
    return;
  }
  multipliers_[lineCount_][0] = 1;
  for (int s = 0; s < line.Slots; ++s) {
    multipliers_[lineCount_][s + 1] = multipliers_[lineCount_][s] * WordMultiplier(line.Kinds[s]);
    for (int r = 0; r < kRackSize; ++r) {
      const std::uint8_t tile = position_.Rack[r];
      points_[lineCount_][s][r] = tile == kNoTile || tile == kBlank ? 0 : LetterPoints(tile, line.Kinds[s]);
    }
  }
  mostSlots_ = std::max(mostSlots_, line.Slots);
  lines_[lineCount_++] = line;
}

TLineFields TEmptyBoardScan::CeilingFields(const TCentreLine& line) const {
  TLineFields fields;
  BuildBoardLine(position_, graph_, line.X, line.Y, line.AlongRow, line.Slots, fields.Line);
  std::array<bool, kRackSize> touches{};
  LineFields(position_.FieldKinds, kNothingAcross, fields.Line, fields.Fields, touches);
  return fields;
}

bool TEmptyBoardScan::Run(TCandidatePath& best) {
  if (graph_.Root() == kNoNode || lineCount_ == 0) return false;
  if (blankSlot_ < 0) {
    Extend(0, graph_.Root());
  } else {
    // Built only here: a rack without a blank needs no ceiling.
    std::array<TLineFields, kMaxCentreLines> fields;
    for (int i = 0; i < lineCount_; ++i) fields[i] = CeilingFields(lines_[i]);
    fields_ = fields.data();
    Extend(0, graph_.Root());
    fields_ = nullptr;
  }
  if (bestScore_ > 0) best = best_;
  return bestScore_ > 0;
}

// The line search's order of tries on one slot: rack slots upwards, the blank as
// each letter in alphabet order, a tile equal to a lower free one skipped.
void TEmptyBoardScan::Extend(int s, std::uint32_t node) {
  const std::uint32_t open = graph_.Letters(node);
  const bool blankFree = blankSlot_ >= 0 && !used_[blankSlot_];
  if (open == 0 || (blankFree && bestScore_ > 0 && !CanWin(s, node))) return;
  std::uint32_t tried = 0;
  for (int r = 0; r < kRackSize; ++r) {
    const std::uint8_t tile = position_.Rack[r];
    // A second blank is never laid.
    if (used_[r] || tile == kNoTile || (tile == kBlank && r != blankSlot_)) continue;
    std::uint32_t letters = open;  // the blank's
    if (tile != kBlank) {
      letters &= LetterBit(tile) & ~tried;
      tried |= LetterBit(tile);
    }
    // One call of Lay, which the compiler then folds in here.
    for (; letters != 0; letters &= letters - 1) {
      const auto letter = static_cast<std::uint8_t>(std::countr_zero(letters) + 1);
      Lay(s, r, letter, graph_.Child(node, letter));
    }
  }
}

void TEmptyBoardScan::Lay(int s, int r, std::uint8_t letter, std::uint32_t child) {
  used_[r] = true;
  slots_[s] = static_cast<std::uint8_t>(r);
  word_[s] = letter;
  // A single tile on an empty board makes no word.
  if (s > 0 && graph_.EndsWord(child) && !(disabledWords_ && IsDisallowedWord(word_.data()))) Score(s + 1);
  if (s + 1 < mostSlots_) Extend(s + 1, child);
  word_[s] = 0;
  used_[r] = false;
}

void TEmptyBoardScan::Score(int tiles) {
  for (int i = 0; i < lineCount_; ++i) {
    const TCentreLine& line = lines_[i];
    if (tiles <= line.FirstTouch || tiles > line.Slots) continue;
    std::int32_t main = 0;
    for (int s = 0; s < tiles; ++s) main += points_[i][s][slots_[s]];
    const std::int32_t score = main * multipliers_[i][tiles] + (tiles == kRackSize ? kAllTilesBonus : 0);
    if (score > limits_.ScoreCap || score < bestScore_ || (score == bestScore_ && i >= bestLine_)) continue;
    bestScore_ = score;
    bestLine_ = i;
    best_.X = line.X;
    best_.Y = line.Y;
    best_.AlongRow = line.AlongRow;
    best_.Tiles = tiles;
    for (int s = 0; s < tiles; ++s) best_.Choices[s] = TChoice{slots_[s], word_[s]};
  }
}

// Whether a word that lays more tiles from slot s on may still win on some line: score
// above the best, or as much on an earlier line.
bool TEmptyBoardScan::CanWin(int s, std::uint32_t node) const {
  const TFreeValues free = FreeValues();
  const int reach = graph_.Reach(node);
  for (int i = 0; i < lineCount_; ++i) {
    if (s >= lines_[i].Slots) continue;
    TLineSums sums{0, multipliers_[i][s], 0};
    for (int t = 0; t < s; ++t) sums.Main += points_[i][t][slots_[t]];
    const std::int32_t ceiling = ScoreCeiling(fields_[i].Line, fields_[i].Fields, s, reach, sums, free);
    if (ceiling > bestScore_ || (ceiling == bestScore_ && i < bestLine_)) return true;
  }
  return false;
}

// The values of the free tiles that may be laid, highest first; the blank is worth 0.
TFreeValues TEmptyBoardScan::FreeValues() const {
  TFreeValues free;
  for (int r = 0; r < kRackSize; ++r) {
    const std::uint8_t tile = position_.Rack[r];
    if (used_[r] || tile == kNoTile || (tile == kBlank && r != blankSlot_)) continue;
    const std::int32_t value = tile == kBlank ? 0 : LetterValue(tile);
    int at = free.Count++;
    for (; at > 0 && free.Values[at - 1] < value; --at) free.Values[at] = free.Values[at - 1];
    free.Values[at] = value;
  }
  return free;
}

}  // namespace

bool EmptyBoardScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                    TLevelLimits limits, TScanControl& control, TMoveRecord& computerMove) {
  const bool empty =
      std::all_of(position.Letters.begin(), position.Letters.end(), [](std::uint8_t l) { return l == 0; });
  if (!empty) return false;
  TEmptyBoardScan scan(position, graph, disabledWords, limits);
  if (!scan.FindLines()) return false;
  scan.StopWhere(control);
  TCandidatePath best;
  if (scan.Run(best)) computerMove = ReferenceWorkingMove(position, graph, limits, best);
  return true;
}

}  // namespace kem
