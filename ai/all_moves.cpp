#include "ai/all_moves.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "ai/board_line.h"
#include "ai/computer_word.h"
#include "ai/cross_checks.h"
#include "ai/line_score.h"
#include "rules/move_evaluation.h"
#include "rules/word_scan.h"

namespace kem {

namespace {

// The order as two numbers, compared cheaply in the sort of long lists.
std::uint64_t PlaceRank(const TFoundMove& m) {
  return (static_cast<std::uint64_t>(0x7FFFFFFF - m.Score) << 32) | (std::uint64_t{m.Y} << 24) |
         (std::uint64_t{m.X} << 16) | (std::uint64_t{!m.AlongRow} << 8) | m.Tiles;
}

std::uint64_t TileRank(const TFoundMove& m) {
  std::uint64_t rank = 0;
  for (const std::uint8_t letter : m.Letters) rank = rank << 6 | letter;
  return rank << 7 | m.BlankMask;
}

// BetterMove's order among moves of one score from one field along one line: fewer
// tiles, then TileRank (49 bits).
bool TileOrder(const TFoundMove& a, const TFoundMove& b) {
  return (std::uint64_t{a.Tiles} << 49 | TileRank(a)) < (std::uint64_t{b.Tiles} << 49 | TileRank(b));
}

bool SameScoreAndPlace(const TFoundMove& a, const TFoundMove& b) {
  return a.Score == b.Score && a.Y == b.Y && a.X == b.X && a.AlongRow == b.AlongRow;
}

// A stable sort by score, highest first: a byte at a time from the lowest, in room
// made after the list (the one buffer that may grow).
void SortByScore(std::vector<TFoundMove>& moves) {
  const std::size_t count = moves.size();
  moves.resize(2 * count);
  TFoundMove* from = moves.data();
  TFoundMove* to = from + count;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto digit = [shift](const TFoundMove& m) { return static_cast<std::uint32_t>(m.Score) >> shift & 0xFF; };
    std::array<std::size_t, 256> start{};
    for (std::size_t i = 0; i < count; ++i) ++start[digit(from[i])];
    if (std::find(start.begin(), start.end(), count) != start.end()) continue;  // one digit: nothing moves
    std::size_t at = 0;
    for (int d = 255; d >= 0; --d) at += std::exchange(start[d], at);
    for (std::size_t i = 0; i < count; ++i) to[start[digit(from[i])]++] = from[i];
    std::swap(from, to);
  }
  if (from != moves.data()) std::copy(from, from + count, moves.data());
  moves.resize(count);
}

// BetterMove's order of a list in the scan's order, whose places come in BetterMove's
// order: the stable sort by score keeps them so, and only the few moves of one score
// on one place are compared. Far fewer comparisons than sorting the whole list.
void SortScanList(std::vector<TFoundMove>& moves) {
  SortByScore(moves);
  for (auto run = moves.begin(); run != moves.end();) {
    const auto end =
        std::find_if(run + 1, moves.end(), [&](const TFoundMove& m) { return !SameScoreAndPlace(m, *run); });
    std::sort(run, end, TileOrder);
    run = end;
  }
}

}  // namespace

bool BetterMove(const TFoundMove& a, const TFoundMove& b) {
  const std::uint64_t placeA = PlaceRank(a);
  const std::uint64_t placeB = PlaceRank(b);
  return placeA != placeB ? placeA < placeB : TileRank(a) < TileRank(b);
}

namespace {

// Each placement is made once, from its first new tile: the scan walks every empty
// field and both lines through it, and lays tiles on the line's empty fields in
// order while the word graph says the letters so far begin a word. The rack is held
// as counts, so equal tiles never make the same move twice; a blank goes down as
// each letter the graph and the word across allow. A single tile is listed under the
// reading the rules judge it by: along the row when it makes a word there, else
// along the column. Nothing is allocated but the growth of the caller's list; with a
// limit the list is a heap of the best so far, and a branch whose best possible
// score cannot reach its worst (or a floor found first without the blanks) is not
// entered.
class TMoveScan {
 public:
  TMoveScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords, int limit,
            std::vector<TFoundMove>& moves);
  void Run();

 private:
  using TSums = TLineSums;

  void Scan();
  void SearchLine(int x, int y, bool alongRow);
  void Extend(int s, std::uint32_t node, TSums sums);
  void Lay(int s, std::uint8_t tile, std::uint8_t letter, std::uint32_t child, TSums sums);
  void Consider(int s, std::uint32_t node, const TSums& sums, bool crossWord);
  void Keep(const TFoundMove& move);
  bool Unreachable(int s, std::uint32_t node, const TSums& sums) const;
  bool CanTouch(int s, std::uint32_t node) const;
  std::uint32_t FreeLetters() const;

  const TComputerPosition& position_;
  const TWordGraph& graph_;
  const bool disabledWords_;
  const std::size_t limit_;
  std::vector<TFoundMove>& moves_;
  std::array<std::uint8_t, kLetterCount + 1> counts_{};  // free tiles per letter code, [0] blanks
  std::array<std::uint8_t, kRackSize> kinds_{};         // the rack's letters, highest value first
  int kindCount_ = 0;
  int free_ = 0;
  TCrossChecks cross_;
  TBoardLine line_;
  std::array<TSlotField, kRackSize> fields_{};
  std::array<bool, kRackSize> touches_{};  // a move up to this slot touches the board
  int firstTouch_ = 0;
  std::array<std::uint8_t, kBoardSize + 1> word_{};  // the line with the tiles laid so far
  TFoundMove move_;
  std::int32_t floor_ = 0;  // with a limit: the list's last move scores at least this
};

TMoveScan::TMoveScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords, int limit,
                     std::vector<TFoundMove>& moves)
    : position_(position),
      graph_(graph),
      disabledWords_(disabledWords),
      limit_(limit > 0 ? static_cast<std::size_t>(limit) : 0),
      moves_(moves) {
  for (const std::uint8_t tile : position.Rack) {
    if (tile > kLetterCount) continue;
    if (tile != kBlank && counts_[tile] == 0) kinds_[kindCount_++] = tile;
    ++counts_[tile];
    ++free_;
  }
  std::stable_sort(kinds_.begin(), kinds_.begin() + kindCount_,
                   [](std::uint8_t a, std::uint8_t b) { return LetterValue(a) > LetterValue(b); });
}

void TMoveScan::Run() {
  moves_.clear();
  if (graph_.Root() == kNoNode || free_ == 0) return;
  ComputeCrossChecks(position_, graph_, disabledWords_, cross_);
  const int blanks = counts_[kBlank];
  if (limit_ > 0 && blanks > 0 && free_ > blanks) {
    // The moves without a blank are quick to find, and the best of them set a floor
    // that the search with the blanks need not look beneath.
    counts_[kBlank] = 0;
    free_ -= blanks;
    Scan();
    if (moves_.size() == limit_) floor_ = moves_.front().Score;
    moves_.clear();
    counts_[kBlank] = static_cast<std::uint8_t>(blanks);
    free_ += blanks;
  }
  Scan();
  if (limit_ > 0) {
    std::sort_heap(moves_.begin(), moves_.end(), BetterMove);
  } else {
    SortScanList(moves_);
  }
}

// Fields row by row, along the row before along the column: BetterMove's order of
// places.
void TMoveScan::Scan() {
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      if (position_.Letters[FieldIndex(x, y)] != 0) continue;
      SearchLine(x, y, true);
      SearchLine(x, y, false);
    }
  }
}

void TMoveScan::SearchLine(int x, int y, bool alongRow) {
  BuildBoardLine(position_, graph_, x, y, alongRow, free_, line_);
  if (line_.StartNode == kNoNode) return;
  firstTouch_ = LineFields(position_.FieldKinds, cross_, line_, fields_, touches_);
  if (firstTouch_ == line_.Slots) return;
  move_.X = static_cast<std::uint8_t>(x);
  move_.Y = static_cast<std::uint8_t>(y);
  move_.AlongRow = alongRow;
  move_.BlankMask = 0;
  word_ = line_.Letters;
  Extend(0, line_.StartNode, TSums{line_.LeadPoints, 1, 0});
}

void TMoveScan::Extend(int s, std::uint32_t node, TSums sums) {
  if (s < firstTouch_ && !CanTouch(s, node)) return;
  // Only a free blank makes a branch big enough to be worth the sum.
  if (limit_ > 0 && counts_[kBlank] > 0 && Unreachable(s, node, sums)) return;
  const std::uint32_t letters = graph_.Letters(node);
  const std::uint32_t open = letters & fields_[s].Check->Allowed;
  if (open == 0) return;
  for (int k = 0; k < kindCount_; ++k) {
    const std::uint8_t tile = kinds_[k];
    if (counts_[tile] > 0 && (open & LetterBit(tile)) != 0) Lay(s, tile, tile, graph_.Child(node, tile), sums);
  }
  if (counts_[kBlank] == 0) return;
  const std::uint32_t* children = graph_.ChildList(node);
  for (std::uint32_t rest = letters; rest != 0; rest &= rest - 1, ++children) {
    const auto letter = static_cast<std::uint8_t>(std::countr_zero(rest) + 1);
    if ((open & LetterBit(letter)) != 0) Lay(s, kBlank, letter, *children, sums);
  }
}

// Whether some free tile may still lie on the first slot that touches the board
// when the tiles before it are laid from slot s on, as far as the graph can tell.
bool TMoveScan::CanTouch(int s, std::uint32_t node) const {
  const int distance = firstTouch_ - s;
  if (distance > TWordGraph::kAheadDistance) return true;
  return (graph_.LettersAhead(node, distance) & fields_[firstTouch_].Check->Allowed & FreeLetters()) != 0;
}

std::uint32_t TMoveScan::FreeLetters() const {
  if (counts_[kBlank] > 0) return 0xFFFFFFFF;
  std::uint32_t letters = 0;
  for (int k = 0; k < kindCount_; ++k) {
    if (counts_[kinds_[k]] > 0) letters |= LetterBit(kinds_[k]);
  }
  return letters;
}

void TMoveScan::Lay(int s, std::uint8_t tile, std::uint8_t letter, std::uint32_t child, TSums sums) {
  const std::uint32_t next = AfterOldLetters(graph_, line_, child, s);
  if (next == kNoNode) return;
  const TSlotField& field = fields_[s];
  const std::int32_t points = tile == kBlank ? 0 : LetterPoints(letter, field.Kind);
  AddLaidTile(sums, field, points, line_.AfterPoints[s]);
  --counts_[tile];
  --free_;
  move_.Letters[s] = letter;
  const auto bit = static_cast<std::uint8_t>(1u << s);
  move_.BlankMask = static_cast<std::uint8_t>(tile == kBlank ? move_.BlankMask | bit : move_.BlankMask & ~bit);
  word_[line_.Offset[s]] = letter;
  if (touches_[s]) Consider(s, next, sums, field.Check->HasWord);
  if (s + 1 < line_.Slots && free_ > 0) Extend(s + 1, next, sums);
  word_[line_.Offset[s]] = 0;
  ++free_;
  ++counts_[tile];
}

// The tiles on slots 0..s as a move, when the rules accept it under this reading.
void TMoveScan::Consider(int s, std::uint32_t node, const TSums& sums, bool crossWord) {
  const int tiles = s + 1;
  const bool mainWord = tiles > 1 || line_.Offset[0] + line_.AfterLength[0] > 0;
  // One tile: the rules read it along the row first, and along the column only when
  // the row gives it no word; its word across is then its main word's cross word.
  if (tiles == 1 && (!mainWord || (!line_.AlongRow && crossWord))) return;
  if (!graph_.EndsWord(node) || (disabledWords_ && IsDisallowedWord(word_.data()))) return;
  move_.Tiles = static_cast<std::uint8_t>(tiles);
  move_.Score = sums.Main * sums.Multiplier + sums.Cross + (tiles == kRackSize ? kAllTilesBonus : 0);
  Keep(move_);
}

void TMoveScan::Keep(const TFoundMove& move) {
  TFoundMove kept = move;
  for (int i = kept.Tiles; i < kRackSize; ++i) kept.Letters[i] = 0;
  kept.BlankMask = static_cast<std::uint8_t>(kept.BlankMask & ((1u << kept.Tiles) - 1));
  if (limit_ == 0) {
    moves_.push_back(kept);
    return;
  }
  // A heap with the worst kept move on top.
  if (moves_.size() == limit_) {
    if (!BetterMove(kept, moves_.front())) return;
    std::pop_heap(moves_.begin(), moves_.end(), BetterMove);
    moves_.back() = kept;
  } else {
    moves_.push_back(kept);
  }
  std::push_heap(moves_.begin(), moves_.end(), BetterMove);
}

// Whether no move that lays the tiles of slots 0..s-1 as now and more from slot s on
// can score as much as the worst move kept, or the floor.
bool TMoveScan::Unreachable(int s, std::uint32_t node, const TSums& sums) const {
  TFreeValues free;
  for (int k = 0; k < kindCount_; ++k) {
    for (int n = counts_[kinds_[k]]; n > 0; --n) free.Values[free.Count++] = LetterValue(kinds_[k]);
  }
  for (int n = counts_[kBlank]; n > 0; --n) free.Values[free.Count++] = 0;
  const std::int32_t ceiling = ScoreCeiling(line_, fields_, s, graph_.Reach(node), sums, free);
  return ceiling < std::max(floor_, moves_.size() == limit_ ? moves_.front().Score : 0);
}

}  // namespace

void ListMoves(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords, int limit,
               std::vector<TFoundMove>& moves) {
  TMoveScan scan(position, graph, disabledWords, limit, moves);
  scan.Run();
}

std::vector<TFoundMove> ListMoves(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                                  int limit) {
  std::vector<TFoundMove> moves;
  ListMoves(position, graph, disabledWords, limit, moves);
  return moves;
}

TMoveRecord FoundMoveRecord(const TComputerPosition& position, const TFoundMove& move) {
  TMoveRecord record;
  record.Seat = position.Seat;
  for (int i = 0; i < kRackSize; ++i) {
    record.Slots[i] = position.Rack[i] == kNoTile ? TMoveSlot{kSlotEmpty, 0, 0}
                                                  : TMoveSlot{kSlotInRack, static_cast<std::uint8_t>(i), 0};
  }
  int x = move.X;
  int y = move.Y;
  for (int t = 0; t < move.Tiles; ++t) {
    while (x < kBoardSize && y < kBoardSize && position.Letters[FieldIndex(x, y)] != 0) {
      (move.AlongRow ? x : y) += 1;
    }
    if (x >= kBoardSize || y >= kBoardSize) break;
    const bool blank = (move.BlankMask >> t & 1) != 0;
    const std::uint8_t tile = blank ? kBlank : move.Letters[t];
    for (int i = 0; i < kRackSize; ++i) {
      if (position.Rack[i] != tile || record.Slots[i].State != kSlotInRack) continue;
      record.Slots[i] = TMoveSlot{kSlotOnBoard, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
      if (blank) record.BlankLetters[i] = move.Letters[t];
      break;
    }
    (move.AlongRow ? x : y) += 1;
  }
  return record;
}

std::string FoundMoveText(const TComputerPosition& position, const TFoundMove& move) {
  TGameState game;
  game.Letters = position.Letters;
  game.FieldKinds = position.FieldKinds;
  game.CurrentSeat = position.Seat;
  game.Player(position.Seat).Rack = position.Rack;
  DescribeMove(game, FoundMoveRecord(position, move));
  return game.MoveText;
}

}  // namespace kem
