/*
 * Repaints the board scene from the game state, the screen state and the drag, in layers where
 * later ones cover earlier ones. Played tiles come from the board arrays, while the tiles of the
 * move being made come from the rack and the slots of LocalMove. The last move's flash is a phase
 * bit that NewWordsTick toggles and the painting only reads, so each tick needs a repaint to be
 * seen. PaintBoard checks the seat and drag slot before calling the helpers that index with them.
 */
#include "screen/board_render.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "rules/unseen_tiles.h"
#include "screen/board_geometry.h"
#include "screen/board_marks.h"
#include "screen/cursor_arrow.h"
#include "screen/rack_cover.h"
#include "screen/sheet_patterns.h"
#include "widgets/fonts.h"

namespace kem {
namespace {

// A corner of the tile in the mark's colour: the last move's tiles stay told apart
// once the flashing is over.
void PaintLastMoveMark(QPainter& painter, const QRect& field) {
  // At least 4 units, so the mark can still be seen on small cells; a cell of 32 gives about 9.
  const qreal side = std::max(4.0, field.width() * 0.28);
  const QPointF corner = QRectF(field).topLeft() + QPointF(1, 1);
  QPainterPath mark;
  mark.moveTo(corner);
  mark.lineTo(corner + QPointF(side, 0));
  mark.lineTo(corner + QPointF(0, side));
  mark.closeSubpath();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(mark, kLastMoveMark);
  painter.restore();
}

void PaintFields(QPainter& painter, const TBoardScene& scene) {
  const int cell = scene.Screen.CellSize;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      const QRect field = FieldRect(cell, x, y);
      scene.Sheet.Draw(painter, BoardFieldPattern(scene.Game, x, y, scene.Screen.FlashPhase), field);
      if (ShowsLastMoveMark(scene.Game, x, y, scene.Screen.FlashPhase)) PaintLastMoveMark(painter, field);
    }
  }
  for (int i = 0; i < kRackSize; ++i) {
    scene.Sheet.Draw(painter, kRackPlacePattern, RackPlaceRect(cell, i));
    scene.Sheet.Draw(painter, kExchangePlacePatterns + i, ExchangePlaceRect(cell, i));
  }
}

// Only the blank being named blinks, and only while its dialog is open; a BlankBlink value left
// over after the dialog closes has no effect.
bool HiddenByBlankBlink(const TBoardScene& scene, int slot) {
  return scene.Blank.DialogVisible && !scene.Screen.BlankBlink && slot == scene.Blank.Slot;
}

// Slot j of the move and place j of the rack are the same tile; the slot says where it lies now.
// The dragged slot is left out because PaintDrag draws it at the pointer. LocalMove.Seat must be a
// real seat, which PaintBoard checks.
void PaintMoveTiles(QPainter& painter, const TBoardScene& scene) {
  const int cell = scene.Screen.CellSize;
  const TMoveRecord& move = scene.Game.LocalMove;
  const TRack& rack = scene.Game.Player(move.Seat).Rack;
  for (int j = 0; j < kRackSize; ++j) {
    // A tile not told to this computer (another's rack in a network game) shows nothing.
    if ((scene.Drag.InProgress && j == scene.Drag.Slot) || !KnownTile(rack[j])) continue;
    const TMoveSlot& slot = move.Slots[j];
    const int tile = rack[j];
    switch (slot.State) {
      case kSlotOnBoard: {
        if (HiddenByBlankBlink(scene, j)) break;
        const int blankLetter = move.BlankLetters[j];
        // A tile code is also its pattern index. A blank given a letter uses the blank-letter
        // patterns instead, and one with no letter yet is drawn as a plain blank.
        const int pattern = tile == kBlank && blankLetter != 0 ? kBlankLetterPatterns + blankLetter : tile;
        scene.Sheet.Draw(painter, pattern, FieldRect(cell, slot.X, slot.Y));
        break;
      }
      case kSlotInRack:
        scene.Sheet.Draw(painter, tile, RackPlaceRect(cell, slot.X));
        break;
      case kSlotExchange:
        scene.Sheet.Draw(painter, tile, ExchangePlaceRect(cell, slot.X));
        break;
      default:
        break;
    }
  }
}

// Font size (c * 12) div 32 points, as on a 96-dpi screen.
void PaintBagCount(QPainter& painter, const TBoardScene& scene) {
  const int cell = scene.Screen.CellSize;
  const int points = cell * 12 / 32;
  // Cells of 2 or less round down to 0 points, and the count is then left out. Cell 32 gives 12
  // points, which is 16 pixels.
  if (points <= 0) return;
  const QFont font = VerdanaFont(points * 96 / 72, false);
  const QString text = QString::number(scene.Game.BagCount);
  const QFontMetrics metrics(font);
  const QPoint centre = BagCountCentre(cell);
  const QPoint topLeft(centre.x() - metrics.horizontalAdvance(text) / 2,
                       centre.y() - metrics.height() / 2);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height())),
                   Qt::AlignLeft | Qt::AlignTop, text);
}

bool FieldTakenByOtherSlot(const TBoardScene& scene, int x, int y) {
  const TMoveRecord& move = scene.Game.LocalMove;
  for (int j = 0; j < kRackSize; ++j) {
    const TMoveSlot& slot = move.Slots[j];
    // The dragged tile's own slot does not count, so it can be put back on the field it came from.
    if (j != scene.Drag.Slot && slot.State == kSlotOnBoard && slot.X == x && slot.Y == y) return true;
  }
  return false;
}

// Where the dragged tile would go; an empty rectangle for nowhere.
QRect DragTarget(const TBoardScene& scene) {
  const int cell = scene.Screen.CellSize;
  const QPoint point = scene.Drag.Point;
  int x = 0;
  int y = 0;
  int place = 0;
  // Board and exchange row accept a tile only when a person here is on turn; the rack row accepts
  // it at other times too, so tiles can be rearranged while waiting.
  if (scene.CurrentSeatLocal && BoardFieldAt(cell, point, x, y)) {
    const bool free = scene.Game.Letters[FieldIndex(x, y)] == 0 && !FieldTakenByOtherSlot(scene, x, y);
    // A taken field ends the search with no target. Played letters and the unplayed tiles of this
    // move are held apart, so both are checked.
    return free ? FieldRect(cell, x, y) : QRect();
  }
  if (RackPlaceAt(cell, point, place)) return RackPlaceRect(cell, place);
  if (scene.CurrentSeatLocal && ExchangePlaceAt(cell, point, place)) {
    return ExchangePlaceRect(cell, place);
  }
  return QRect();
}

void PaintDrag(QPainter& painter, const TBoardScene& scene) {
  const QRect target = DragTarget(scene);
  if (!target.isNull()) {
    painter.setPen(QPen(Qt::blue, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // Moving each edge in by 1 keeps the 2-wide pen wholly inside the field.
    painter.drawRect(QRectF(target).adjusted(1, 1, -1, -1));
  }
  const int half = scene.Screen.CellSize / 2;
  const TMoveRecord& move = scene.Game.LocalMove;
  const int tile = scene.Game.Player(move.Seat).Rack[scene.Drag.Slot];
  if (!KnownTile(tile)) return;
  const QPoint point = scene.Drag.Point;
  // Centred on the drag point. The side is twice the halved cell, so an odd cell of 33 gives a
  // tile of 32.
  scene.Sheet.Draw(painter, tile, QRect(point - QPoint(half, half), QSize(2 * half, 2 * half)));
}

}  // namespace

bool ShowsLastMoveMark(const TGameState& game, int x, int y, bool flashPhase) {
  const int field = FieldIndex(x, y);
  const bool tile = game.FieldKinds[field] == kFieldLetterTile || game.FieldKinds[field] == kFieldBlankTile;
  return tile && game.NewTiles[field] == 1 && !flashPhase;
}

int BoardFieldPattern(const TGameState& game, int x, int y, bool flashPhase) {
  const int field = FieldIndex(x, y);
  // FieldKinds already holds the tile here, so the empty field underneath has to come from the
  // board layout.
  if (flashPhase && game.NewTiles[field] == 1) return FieldPattern(LayoutFieldKind(x, y));
  switch (game.FieldKinds[field]) {
    case kFieldLetterTile:
      return game.Letters[field];
    case kFieldBlankTile:
      return game.Letters[field] + kBlankLetterPatterns;
    default:
      return FieldPattern(game.FieldKinds[field]);
  }
}

void PaintBoard(QPainter& painter, const TBoardScene& scene) {
  const QPaintDevice& device = *painter.device();
  const qreal ratio = device.devicePixelRatioF();
  // A pixmap reports its size in device pixels but is painted in logical units: 976 pixels at
  // ratio 2 fill a width of 488.
  painter.fillRect(QRectF(0, 0, device.width() / ratio, device.height() / ratio), scene.Background);
  // Leaving here keeps the board and racks out of sight during a pause.
  if (scene.Game.Paused) return;
  PaintFields(painter, scene);
  // The seat is used to look up a player's rack, so without a valid one the move tiles, cursor and
  // drag are all skipped.
  const bool seatKnown = scene.Game.LocalMove.Seat >= 1 && scene.Game.LocalMove.Seat <= kSeats;
  if (seatKnown) PaintMoveTiles(painter, scene);
  // Drawn after the tiles, which would otherwise cover the frames.
  PaintMarkedFields(painter, scene.Screen.CellSize, scene.Screen.MarkedFields);
  PaintBagCount(painter, scene);
  // A covered rack also suppresses the typing cursor and the drag, which would otherwise be drawn
  // over the cover.
  if (!scene.Screen.RackCover.isEmpty()) {
    PaintRackCover(painter, scene.Screen.CellSize, scene.Screen.RackCover);
  } else {
    if (seatKnown) PaintTypingCursor(painter, scene.Screen.CellSize, scene.Screen.Cursor);
    if (seatKnown && scene.Drag.InProgress && scene.Drag.Slot >= 0 && scene.Drag.Slot < kRackSize) {
      PaintDrag(painter, scene);
    }
  }
  if (!scene.Drag.InProgress) PaintFieldName(painter, scene.Screen.CellSize, scene.Screen.Pointer);
}

void StartFlash(TScreenState& screen) {
  // Starting from the shown state, five toggles hide the new tiles three times: hidden, shown,
  // hidden, shown, hidden.
  screen.FlashPhase = false;
  screen.FlashStepsLeft = 5;
}

bool NewWordsTick(TScreenState& screen, bool blankDialogVisible) {
  // FlashStepsLeft is untouched here, so an interrupted flash goes on from the same step once the
  // dialog closes.
  if (blankDialogVisible) {
    screen.BlankBlink = !screen.BlankBlink;
    return true;
  }
  if (screen.FlashStepsLeft > 0) {
    screen.FlashPhase = !screen.FlashPhase;
    --screen.FlashStepsLeft;
    return true;
  }
  // The fifth toggle leaves the tiles hidden. This sixth tick shows them again while returning
  // false, so a repaint is needed after it as well.
  screen.FlashPhase = false;
  return false;
}

}  // namespace kem

