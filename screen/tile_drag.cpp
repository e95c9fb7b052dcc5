/*
 * Turns a press, the movements and the release of the mouse into changes of the local move's
 * slots. TileMouseDown starts a drag by noting the slot and the grab offset in TDragView; without
 * it the other two do nothing. TileDragOver shifts the tiles of a row while the dragged one
 * passes, and TileEndDrag settles its slot and ends the drag.
 */
#include "screen/tile_drag.h"

#include <array>

#include "rules/unseen_tiles.h"
#include "screen/board_geometry.h"

namespace kem {
namespace {

// The mouse's bounds are strict: a point on a cell's edge hits nothing.
bool StrictlyInside(QRect rect, QPoint point) {
  // The far edges come from the size because QRect::right() is left() + width() - 1. With left 10
  // and width 32, x hits from 11 to 41.
  return rect.left() < point.x() && point.x() < rect.left() + rect.width() &&
         rect.top() < point.y() && point.y() < rect.top() + rect.height();
}

// X is a column on the board but a place in the rack and exchange rows, where Y is not used. A
// slot in another state gives an empty rectangle, which no point is strictly inside.
QRect SlotRect(int cell, const TMoveSlot& slot) {
  switch (slot.State) {
    case kSlotOnBoard:
      return FieldRect(cell, slot.X, slot.Y);
    case kSlotInRack:
      return RackPlaceRect(cell, slot.X);
    case kSlotExchange:
      return ExchangePlaceRect(cell, slot.X);
    default:
      return QRect();
  }
}

// Moves the first slot of row `kind` standing on place `from` to place `to`.
void MoveFirstOnPlace(TMoveRecord& move, std::uint8_t kind, int from, int to) {
  for (TMoveSlot& slot : move.Slots) {
    if (slot.State == kind && slot.X == from) {
      slot.X = static_cast<std::uint8_t>(to);
      return;
    }
  }
}

// Shifts the tiles between the free place `free` and `place` one step towards `free`.
void ShiftTowards(TMoveRecord& move, std::uint8_t kind, int place, int free) {
  // Works back from the free place, so that each tile moves onto a place just vacated. With
  // `place` 2 and `free` 5 the moves are 4 to 5, 3 to 4, 2 to 3. In the opposite order two tiles
  // would share a place and MoveFirstOnPlace could take the wrong one.
  const int step = free > place ? 1 : -1;
  for (int q = free - step; q != place - step; q -= step) MoveFirstOnPlace(move, kind, q, q + step);
}

// The tile dragged along its own row travels with the pointer: lifted, room made, put
// on the place under the reference point.
void DragAlongRow(TGameState& game, const TDragView& drag, std::uint8_t kind, int place, int cell) {
  TMoveSlot& dragged = game.LocalMove.Slots[drag.Slot];
  // Lifted, the tile no longer occupies its own place, so MakeRoom can use that place for the
  // others. A tile from elsewhere is not lifted: the row only opens for it, and its slot stays as
  // it is until the release.
  if (dragged.State == kind) dragged.State = kSlotLifted;
  // With a cell of 32, an offset of 20 within the cell is the right half, 16 still the left.
  const bool rightHalf = (drag.Point.x() - kSurfaceMargin) % cell > cell / 2;
  MakeRoom(game.LocalMove, kind, place, rightHalf);
  if (dragged.State == kSlotLifted) {
    dragged.State = kind;
    dragged.X = static_cast<std::uint8_t>(place);
  }
}

// On a taken place the slot is left alone, so the tile stays where it stood before.
void PutInRow(TMoveRecord& move, int slot, std::uint8_t kind, int place) {
  if (RowPlaceTaken(move, kind, place)) return;
  move.Slots[slot].State = kind;
  move.Slots[slot].X = static_cast<std::uint8_t>(place);
}

}  // namespace

bool RowPlaceTaken(const TMoveRecord& move, std::uint8_t kind, int place) {
  for (const TMoveSlot& slot : move.Slots) {
    if (slot.State == kind && slot.X == place) return true;
  }
  return false;
}

bool FieldTaken(const TGameState& game, int x, int y) {
  if (game.Letters[FieldIndex(x, y)] != 0) return true;
  for (const TMoveSlot& slot : game.LocalMove.Slots) {
    if (slot.State == kSlotOnBoard && slot.X == x && slot.Y == y) return true;
  }
  return false;
}

void ForgetLettersOffBoard(TMoveRecord& move) {
  for (int j = 0; j < kRackSize; ++j) {
    if (move.Slots[j].State != kSlotOnBoard) move.BlankLetters[j] = 0;
  }
}

bool TilesMovable(const TGameState& game) {
  if (game.GameOver || game.WaitingForHost || game.Observer || game.Paused) return false;
  const int seat = game.LocalMove.Seat;
  // The seat must be in range before Player is asked for it. A clock at 0 blocks the tiles only
  // when the game has a limit.
  if (seat < 1 || seat > kSeats) return false;
  return !(game.GameLimit > 0 && game.Player(seat).GameClock == 0);
}

bool MoveHasTiles(const TMoveRecord& move) {
  for (const TMoveSlot& slot : move.Slots) {
    if (slot.State == kSlotOnBoard || slot.State == kSlotExchange) return true;
  }
  return false;
}

bool TileMouseDown(const TGameState& game, int cell, TDragView& drag, QPoint point) {
  if (drag.InProgress || cell <= 0 || !TilesMovable(game)) return false;
  const int half = cell / 2;
  // Slot j always describes the tile rack[j], wherever that tile lies now.
  const TRack& rack = game.Player(game.LocalMove.Seat).Rack;
  for (int j = 0; j < kRackSize; ++j) {
    const TMoveSlot& slot = game.LocalMove.Slots[j];
    if (!KnownTile(rack[j]) || !StrictlyInside(SlotRect(cell, slot), point)) continue;
    // The rack and exchange rows are measured half a cell lower than the board's grid.
    const int rowShift = slot.State == kSlotOnBoard ? 0 : half;
    drag.InProgress = true;
    drag.Slot = j;
    // The offset brings the reference point one pixel past the middle of the tile. With a cell of
    // 32, a press 5 pixels into it gives 17 - 5 = 12, so the drag behaves the same wherever the
    // tile was gripped.
    drag.GrabOffset = QPoint(half + 1 - (point.x() - kSurfaceMargin) % cell,
                             half + 1 - (point.y() - kSurfaceMargin - rowShift) % cell);
    drag.Point = point + drag.GrabOffset;
    return true;
  }
  return false;
}

void TileDragOver(TGameState& game, int cell, TDragView& drag, QPoint point) {
  if (!drag.InProgress || game.WaitingForHost || game.Paused) return;
  drag.Point = point + drag.GrabOffset;
  int place = 0;
  // The rack may be rearranged during another seat's turn; the exchange row makes room only when
  // the local move's seat is the current one.
  if (RackPlaceAt(cell, drag.Point, place)) {
    DragAlongRow(game, drag, kSlotInRack, place, cell);
  } else if (game.CurrentSeat == game.LocalMove.Seat && ExchangePlaceAt(cell, drag.Point, place)) {
    DragAlongRow(game, drag, kSlotExchange, place, cell);
  }
}

void TileEndDrag(TGameState& game, int cell, bool currentSeatLocal, TDragView& drag, QPoint point) {
  if (!drag.InProgress) return;
  drag.Point = point + drag.GrabOffset;
  TMoveRecord& move = game.LocalMove;
  int x = 0;
  int y = 0;
  int place = 0;
  // A release on a taken field, or on no target at all, leaves the slot as it was. The tile's own
  // field counts as taken too, with the same result.
  if (currentSeatLocal && BoardFieldAt(cell, drag.Point, x, y)) {
    if (!FieldTaken(game, x, y)) {
      move.Slots[drag.Slot] = {kSlotOnBoard, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
    }
  } else if (RackPlaceAt(cell, drag.Point, place)) {
    PutInRow(move, drag.Slot, kSlotInRack, place);
  } else if (currentSeatLocal && ExchangePlaceAt(cell, drag.Point, place)) {
    PutInRow(move, drag.Slot, kSlotExchange, place);
  }
  // Done once the slot is settled, so a blank dragged from one field to another keeps its letter.
  ForgetLettersOffBoard(move);
  drag.InProgress = false;
}

// `place` must be from 0 to kRackSize - 1, as it is used as an index. If the place is free
// already, or the whole row is full, nothing moves.
void MakeRoom(TMoveRecord& move, std::uint8_t kind, int place, bool rightHalf) {
  std::array<bool, kRackSize> occupied{};
  for (const TMoveSlot& slot : move.Slots) {
    if (slot.State == kind && slot.X < kRackSize) occupied[slot.X] = true;
  }
  if (!occupied[place]) return;
  for (int i = 1; i < kRackSize; ++i) {
    // The distance grows by one each round and the preferred side goes first. With 3 and 4 taken,
    // `place` 3 and the right half, 4 is tried, then 2, so the tile on 3 moves to 2.
    for (const int free : rightHalf ? std::array{place + i, place - i} : std::array{place - i, place + i}) {
      if (free >= 0 && free < kRackSize && !occupied[free]) {
        ShiftTowards(move, kind, place, free);
        return;
      }
    }
  }
}

}  // namespace kem
