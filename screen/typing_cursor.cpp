/*
 * Changes the slots of the local move as keys are typed and keeps an undo stack inside the cursor.
 * TypeLetter and MarkForExchange each take the leftmost matching rack tile, remember where it
 * stood and then rewrite its slot. TakeBackTyped pops those entries in reverse, passing over tiles
 * that have moved since. Typing needs the local seat's turn, while taking back needs only movable
 * tiles.
 */
#include "screen/typing_cursor.h"

#include <algorithm>

#include "screen/tile_drag.h"

namespace kem {
namespace {

void Step(TTypingCursor& cursor, int steps) {
  (cursor.Down ? cursor.Y : cursor.X) += steps;
}

// From the cursor's field on, the first one that is free; false at the edge.
bool SkipTakenFields(const TGameState& game, TTypingCursor& cursor) {
  while (cursor.OnBoard() && FieldTaken(game, cursor.X, cursor.Y)) Step(cursor, 1);
  return cursor.OnBoard();
}

// The slot of the rack row's leftmost tile `tile`; -1 when there is none.
int FirstInRackRow(const TGameState& game, std::uint8_t tile) {
  const TMoveRecord& move = game.LocalMove;
  const TRack& rack = game.Player(move.Seat).Rack;
  int found = -1;
  for (int j = 0; j < kRackSize; ++j) {
    // Places are compared, not slot numbers, because dragging reorders the row without reordering
    // the slots.
    if (move.Slots[j].State != kSlotInRack || rack[j] != tile) continue;
    if (found < 0 || move.Slots[j].X < move.Slots[found].X) found = j;
  }
  return found;
}

void Remember(TTypingCursor& cursor, const TTypedTile& tile) {
  if (cursor.TypedCount < kRackSize) cursor.Typed[cursor.TypedCount++] = tile;
}

// The typed tile is still where the keyboard put it (the mouse may have moved it since).
bool StillPut(const TMoveSlot& slot, const TTypedTile& typed) {
  // A laid tile must be on the very field it was typed on. An exchange mark counts on any place of
  // its row, since a drag can shift it along.
  if (typed.Laid) return slot.State == kSlotOnBoard && slot.X == typed.X && slot.Y == typed.Y;
  return slot.State == kSlotExchange;
}

bool TypingAllowed(const TGameState& game) {
  return TilesMovable(game) && game.CurrentSeat == game.LocalMove.Seat;
}

}  // namespace

void PlaceCursor(TTypingCursor& cursor, int x, int y) {
  if (cursor.Shown && !cursor.Exchange && cursor.X == x && cursor.Y == y) {
    cursor.Down = !cursor.Down;
    return;
  }
  cursor.Shown = true;
  cursor.Exchange = false;
  cursor.X = x;
  cursor.Y = y;
}

void MoveCursor(TTypingCursor& cursor, int dx, int dy) {
  if (cursor.Shown && !cursor.Exchange) {
    cursor.X += dx;
    cursor.Y += dy;
  }
  cursor.Shown = true;
  cursor.Exchange = false;
  // After a word that reached the edge, the cursor stands at kBoardSize; any arrow brings it back
  // to a real field.
  cursor.X = std::clamp(cursor.X, 0, kBoardSize - 1);
  cursor.Y = std::clamp(cursor.Y, 0, kBoardSize - 1);
}

void ResetCursor(TTypingCursor& cursor) {
  cursor.Shown = false;
  cursor.Exchange = false;
  cursor.TypedCount = 0;
}

void TakeAllTypedBack(TGameState& game, TTypingCursor& cursor) {
  // Each call puts one tile back, so the loop ends when the stack is empty, or at once when the
  // tiles may not be moved.
  while (TakeBackTyped(game, cursor)) {
  }
  cursor.Exchange = false;
  cursor.TypedCount = 0;
}

bool TypeLetter(TGameState& game, TTypingCursor& cursor, std::uint8_t letter, bool blank) {
  if (!cursor.Shown || cursor.Exchange || letter < 1 || letter > kLetterCount) return false;
  // The cursor moves past taken fields here and stays there even if no tile is found below.
  if (!TypingAllowed(game) || !SkipTakenFields(game, cursor)) return false;
  const int lettered = FirstInRackRow(game, letter);
  const int blankSlot = FirstInRackRow(game, kBlank);
  // A blank is used when asked for or when the letter is missing. If one is asked for but the rack
  // row has none, the lettered tile is laid; with neither, the slot is -1.
  const int slot = (blank || lettered < 0) && blankSlot >= 0 ? blankSlot : lettered;
  if (slot < 0) return false;
  TMoveRecord& move = game.LocalMove;
  // Must come before the slot is rewritten, while X still holds the rack place.
  Remember(cursor, {slot, move.Slots[slot].X, true, cursor.X, cursor.Y});
  move.Slots[slot] = {kSlotOnBoard, static_cast<std::uint8_t>(cursor.X), static_cast<std::uint8_t>(cursor.Y)};
  move.BlankLetters[slot] = slot == blankSlot ? letter : 0;
  Step(cursor, 1);
  // Moves on at once, so the cursor shows where the next letter will go. Running off the board is
  // allowed, and the result is not needed.
  SkipTakenFields(game, cursor);
  return true;
}

bool MarkForExchange(TGameState& game, TTypingCursor& cursor, std::uint8_t tile) {
  if (!cursor.Exchange || !TypingAllowed(game)) return false;
  const int slot = FirstInRackRow(game, tile);
  if (slot < 0) return false;
  TMoveRecord& move = game.LocalMove;
  int place = 0;
  while (RowPlaceTaken(move, kSlotExchange, place)) ++place;  // a rack has at most 7 tiles
  // Here too the rack place is read before the slot is overwritten.
  Remember(cursor, {slot, move.Slots[slot].X, false, 0, 0});
  move.Slots[slot] = {kSlotExchange, static_cast<std::uint8_t>(place), 0};
  return true;
}

bool TakeBackTyped(TGameState& game, TTypingCursor& cursor) {
  if (!TilesMovable(game)) return false;
  TMoveRecord& move = game.LocalMove;
  while (cursor.TypedCount > 0) {
    const TTypedTile typed = cursor.Typed[--cursor.TypedCount];
    TMoveSlot& slot = move.Slots[typed.Slot];
    // An entry whose tile has been moved since is dropped for good and the next older one is
    // tried.
    if (!StillPut(slot, typed)) continue;
    if (typed.Laid) {
      cursor.X = typed.X;
      cursor.Y = typed.Y;
    }
    slot.State = kSlotLifted;  // its own place never counts as taken
    // The tile gets exactly its old place and the others give way: one now standing on place 2
    // goes to 3 if that is free.
    MakeRoom(move, kSlotInRack, typed.Place, true);
    slot = {kSlotInRack, static_cast<std::uint8_t>(typed.Place), 0};
    move.BlankLetters[typed.Slot] = 0;
    return true;
  }
  return false;
}

}  // namespace kem
