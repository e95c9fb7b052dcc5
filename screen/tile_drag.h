// Moving the tiles of the local move record with the mouse on the drawing surface:
// a press picks a tile up, every movement lets the rack row or the exchange row make
// room for it, the release puts it down. Nothing but the local move record changes;
// every decision is made at the reference point, not at the pointer.
#pragma once

#include <QPoint>

#include "rules/game_state.h"
#include "screen/board_render.h"

namespace kem {

// A press may pick a tile up: the game runs, this computer plays in it, it waits for
// nobody, and the record seat's game clock (with a per-game limit) is not spent.
bool TilesMovable(const TGameState& game);

// Some tile of `move` lies on the board or is marked for exchange.
bool MoveHasTiles(const TMoveRecord& move);

// Some slot of row `kind` (kSlotInRack or kSlotExchange) stands on `place`.
bool RowPlaceTaken(const TMoveRecord& move, std::uint8_t kind, int place);

// Field (x, y) holds a board letter or a tile of the local move.
bool FieldTaken(const TGameState& game, int x, int y);

// A blank named from the keyboard forgets its letter once it leaves the board.
void ForgetLettersOffBoard(TMoveRecord& move);

// The press at `point`: picks up the tile of the local move under it. False when the
// press is ignored or hits no tile (a tile whose letter is not told counts as none).
bool TileMouseDown(const TGameState& game, int cell, TDragView& drag, QPoint point);

// One movement of the pointer over the surface during a drag.
void TileDragOver(TGameState& game, int cell, TDragView& drag, QPoint point);

// The release over the surface: lays, takes back, marks or moves the dragged tile when
// its target allows it. `currentSeatLocal`: a human at this computer has the turn.
void TileEndDrag(TGameState& game, int cell, bool currentSeatLocal, TDragView& drag, QPoint point);

// Moves the tiles of row `kind` (kSlotInRack or kSlotExchange) aside so that `place` is
// free: towards the nearest free place, looking first to the side of `rightHalf`.
void MakeRoom(TMoveRecord& move, std::uint8_t kind, int place, bool rightHalf);

}  // namespace kem
