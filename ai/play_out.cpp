#include "ai/play_out.h"

#include <algorithm>

#include "rules/end_of_game.h"

namespace kem {

namespace {

// Carries out `move` on the board and the rack: laid tiles go onto the board, laid and
// exchanged ones leave the rack; kept tiles stay in their own slots.
void Lay(const TMoveRecord& move, TComputerPosition& position) {
  for (int i = 0; i < kRackSize; ++i) {
    const TMoveSlot& slot = move.Slots[i];
    std::uint8_t& tile = position.Rack[i];
    if (slot.State == kSlotInRack) continue;
    if (slot.State == kSlotOnBoard) {
      const int field = FieldIndex(slot.X, slot.Y);
      position.Letters[field] = tile == kBlank ? move.BlankLetters[i] : tile;
      position.FieldKinds[field] = tile == kBlank ? kFieldBlankTile : kFieldLetterTile;
    }
    tile = kNoTile;
  }
}

// Fills the empty slots of `rack` from `draw` at `next`, while `left` (the bag) lasts.
void Refill(TRack& rack, const std::vector<std::uint8_t>& draw, std::size_t& next, std::int32_t& left) {
  for (std::uint8_t& tile : rack) {
    if (tile != kNoTile || left == 0 || next >= draw.size()) continue;
    tile = draw[next++];
    --left;
  }
}

// Lays the best move by score of the position's rack; its points, 0 when none is found.
std::int32_t LayBest(const TPlayOutRules& rules, TComputerPosition& position, std::vector<TFoundMove>& moves) {
  ListMoves(position, rules.Graph, rules.DisabledWords, 1, moves);
  if (moves.empty()) return 0;
  Lay(FoundMoveRecord(position, moves.front()), position);
  return moves.front().Score;
}

// The rack was emptied with the bag empty: the game is over.
bool WentOut(const TRack& before, const TComputerPosition& after) {
  return after.BagCount == 0 && TilesOn(before) > 0 && TilesOn(after.Rack) == 0;
}

}  // namespace

TTriedMove TryMove(const TComputerPosition& position, const TMoveRecord& move, std::int32_t score) {
  TTriedMove tried{move, score, position};
  Lay(move, tried.After);
  return tried;
}

double PlayOut(const TPlayOutRules& rules, const TTriedMove& tried, const std::vector<std::uint8_t>& draw,
               std::vector<TFoundMove>& moves) {
  TComputerPosition position = tried.After;
  std::size_t next = 0;
  std::int32_t opponentTiles = rules.OpponentTiles;
  TRack theirs;
  theirs.fill(kNoTile);
  Refill(theirs, draw, next, opponentTiles);
  Refill(position.Rack, draw, next, position.BagCount);
  const TRack ours = position.Rack;

  position.Rack = theirs;
  position.Seat = rules.OpponentSeat;
  double value = tried.Score - LayBest(rules, position, moves);
  if (WentOut(theirs, position)) return value - 2.0 * RackValue(ours);
  Refill(position.Rack, draw, next, position.BagCount);
  theirs = position.Rack;

  position.Rack = ours;
  position.Seat = tried.After.Seat;
  value += LayBest(rules, position, moves);
  if (WentOut(ours, position)) return value + 2.0 * RackValue(theirs);
  const double weight = std::min(1.0, position.BagCount / static_cast<double>(kRackSize));
  return value + weight * LeaveValue(rules.Leaves, RackCounts(position.Rack));
}

}  // namespace kem
