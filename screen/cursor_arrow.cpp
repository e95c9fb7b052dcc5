/*
 * Paints the typing cursor with the caller's painter. PaintTypingCursor picks the exchange row or
 * a board field, PaintFrame outlines it, and on the board Arrow adds the direction. The painter's
 * state is saved and restored around this, so the caller keeps its pen, brush and hints.
 */
#include "screen/cursor_arrow.h"

#include <QPainter>
#include <QPainterPath>

#include "screen/board_geometry.h"

namespace kem {
namespace {

// A wedge in the field's middle, pointing the way the letters go; outlined in white
// so that it reads on every field colour.
QPainterPath Arrow(const QRectF& field, bool down) {
  const QPointF centre = field.center();
  // In a field 32 wide the base lies 4.8 behind the centre and the tip 9.6 ahead of it.
  const qreal reach = field.width() * 0.3;
  const qreal side = field.width() * 0.22;
  QPainterPath arrow;
  if (down) {
    arrow.moveTo(centre + QPointF(-side, -reach / 2));
    arrow.lineTo(centre + QPointF(side, -reach / 2));
    arrow.lineTo(centre + QPointF(0, reach));
  } else {
    arrow.moveTo(centre + QPointF(-reach / 2, -side));
    arrow.lineTo(centre + QPointF(-reach / 2, side));
    arrow.lineTo(centre + QPointF(reach, 0));
  }
  arrow.closeSubpath();
  return arrow;
}

void PaintFrame(QPainter& painter, const QRect& box, int cell) {
  const qreal width = std::max(2, cell / 10);
  painter.setPen(QPen(kCursorColor, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  // A pen straddles its path, so the path moves in by half its width: at cell 32 the pen is 3 wide
  // and the inset 1.5.
  painter.drawRect(QRectF(box).adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

}  // namespace

void PaintTypingCursor(QPainter& painter, int cell, const TTypingCursor& cursor) {
  if (cell <= 0) return;
  painter.save();
  // Exchange mode wins, whatever Shown and the field coordinates say.
  if (cursor.Exchange) {
    PaintFrame(painter, ExchangePlaceRect(cell, 0).united(ExchangePlaceRect(cell, kRackSize - 1)), cell);
  } else if (cursor.Shown && cursor.OnBoard()) {
    const QRect field = FieldRect(cell, cursor.X, cursor.Y);
    PaintFrame(painter, field, cell);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(kCursorColor);
    painter.drawPath(Arrow(QRectF(field), cursor.Down));
  }
  painter.restore();
}

}  // namespace kem
