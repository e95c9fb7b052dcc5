// Laying the local move from the keyboard: a cursor on a board field with a direction
// (across or down), letters typed at it, and in exchange mode letters marked for
// exchange instead. Like the mouse, it edits only the local move record.
#pragma once

#include <array>
#include <cstdint>

#include "rules/game_state.h"

namespace kem {

// A tile the keyboard moved, so that Backspace can undo it: its slot, the place in the
// rack row it came from, and the field it went to (none for an exchange mark).
struct TTypedTile {
  int Slot = 0;
  int Place = 0;
  bool Laid = false;
  int X = 0;
  int Y = 0;
};

struct TTypingCursor {
  bool Shown = false;
  // The field of the next letter; one past the last field after a word reaches the edge.
  int X = 7;
  int Y = 7;
  bool Down = false;
  bool Exchange = false;  // typed letters go to the exchange row
  std::array<TTypedTile, kRackSize> Typed{};
  int TypedCount = 0;

  bool OnBoard() const { return X >= 0 && X < kBoardSize && Y >= 0 && Y < kBoardSize; }
};

// A click on field (x, y): the cursor goes there, or turns when it is there already.
void PlaceCursor(TTypingCursor& cursor, int x, int y);

// An arrow key: one field that way, staying on the board; a hidden cursor only shows.
void MoveCursor(TTypingCursor& cursor, int dx, int dy);

// The cursor off the board, out of exchange mode, nothing to undo: a new turn.
void ResetCursor(TTypingCursor& cursor);

// Escape, before the tiles the mouse put go back: every typed tile still where it was
// put goes back to its own rack place, the last typed first (as by Backspace), out of
// exchange mode, and the cursor on the field of the first typed tile that still lay,
// so that the word can be typed again at once.
void TakeAllTypedBack(TGameState& game, TTypingCursor& cursor);

// Lays the first tile of the rack row showing `letter` (1..32) on the cursor's field,
// or the first free field after it, and moves the cursor past it. A blank stands in
// when the letter is missing, or first with `blank` (Shift); it is named `letter`.
// False when nothing can be laid.
bool TypeLetter(TGameState& game, TTypingCursor& cursor, std::uint8_t letter, bool blank);

// Exchange mode: marks the first tile of the rack row showing `tile` (a letter, or
// kBlank) for exchange on the first free place of the exchange row.
bool MarkForExchange(TGameState& game, TTypingCursor& cursor, std::uint8_t tile);

// Backspace: the last tile typed and still where it was put goes back to its rack
// place (or, when that is taken now, as near to it as room is made), a blank forgets
// its letter, and a laid tile's field takes the cursor. False when none is left.
bool TakeBackTyped(TGameState& game, TTypingCursor& cursor);

}  // namespace kem
