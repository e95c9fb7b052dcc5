// The full repaint of the drawing surface: background, board, rack row, exchange
// row, the tiles of the local move, the bag count, and while a tile is dragged its
// target frame and the tile itself. Also the flashing of the last move's tiles.
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

#include "rules/game_state.h"
#include "screen/graphics_sheet.h"
#include "screen/typing_cursor.h"

class QPainter;

namespace kem {

// What the screen itself keeps between repaints.
struct TScreenState {
  int CellSize = 32;
  bool FlashPhase = false;          // set: new tiles are drawn as their empty fields
  std::int16_t FlashStepsLeft = 0;  // toggles of the flash phase still to come
  bool BlankBlink = false;          // clear: the blank being named is hidden
  QString RackCover;                // not empty: the rack row is covered with this text
  TTypingCursor Cursor;             // where typed letters go
  QPoint Pointer{-1, -1};           // the mouse over the surface; off it (-1, -1)
  std::vector<int> MarkedFields;    // of the hint or "Ruchy" row under the mouse
};

// A tile being dragged with the mouse.
struct TDragView {
  bool InProgress = false;
  int Slot = 0;        // slot of the local move record
  QPoint Point;        // the reference point: the last pointer position plus GrabOffset
  QPoint GrabOffset;   // fixed at the press, so the tile keeps its place under the pointer
};

// The blank-letter dialog, while it asks for the letter of one slot's blank.
struct TBlankView {
  bool DialogVisible = false;
  int Slot = 0;
};

struct TBoardScene {
  const TGameState& Game;
  const TScreenState& Screen;
  const TGraphicsSheet& Sheet;
  QColor Background;              // Settings.ColorBack
  bool CurrentSeatLocal = false;  // a human at this computer plays the current seat
  TDragView Drag;
  TBlankView Blank;
};

// Paints the whole scene; a paused game shows only the background.
void PaintBoard(QPainter& painter, const TBoardScene& scene);

// The pattern a board field shows: its tile, or its empty field (also while the
// flash phase hides a new tile).
int BoardFieldPattern(const TGameState& game, int x, int y, bool flashPhase);

// A tile of the last move, shown (not hidden by the flash): it carries the mark.
bool ShowsLastMoveMark(const TGameState& game, int x, int y, bool flashPhase);
inline const QColor kLastMoveMark(196, 24, 40);

// Flashing the last move: the caller has marked the new tiles and starts its
// 200 ms timer.
void StartFlash(TScreenState& screen);
// One timer tick; false when the timer is to stop. While the blank dialog is open
// the tick blinks the blank instead and the flash waits.
bool NewWordsTick(TScreenState& screen, bool blankDialogVisible);

}  // namespace kem
