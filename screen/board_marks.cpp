/*
 * Paints two aids over the board: the name of the field under the pointer in a small box, and
 * frames round a list of fields. The pointer position is resolved by BoardFieldAt, and the box is
 * measured with the same NameFont that later writes the text, so the two must stay in step. A
 * point off the board gives an empty box, which is how PaintFieldName knows to draw nothing.
 */
#include "screen/board_marks.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "rules/move_text.h"
#include "rules/word_scan.h"
#include "screen/board_geometry.h"
#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

// Two fifths of the cell, but at least 9: cell 32 gives 12, cell 20 gives 9 instead of 8.
QFont NameFont(int cell) { return VerdanaFont(std::max(9, cell * 2 / 5), true); }

}  // namespace

QString FieldName(int x, int y) { return UiText(SquareText(x, y, Axis::X)).trimmed(); }

QString FieldNameAt(int cell, QPoint point) {
  int x = 0;
  int y = 0;
  return BoardFieldAt(cell, point, x, y) ? FieldName(x, y) : QString();
}

QRect FieldNameBox(int cell, QPoint point) {
  int x = 0;
  int y = 0;
  if (!BoardFieldAt(cell, point, x, y)) return {};
  const QFontMetrics metrics(NameFont(cell));
  const QSize size(metrics.horizontalAdvance(FieldName(x, y)) + 6, metrics.height() + 2);
  const QRect field = FieldRect(cell, x, y);
  // Above the field, so the pointer and the hand do not hide it.
  const int top = y == 0 ? field.bottom() + 2 : field.top() - size.height() - 2;
  const int boardRight = 15 * cell + kSurfaceMargin;
  const int left = std::clamp(field.center().x() - size.width() / 2, kSurfaceMargin, boardRight - size.width());
  return QRect(QPoint(left, top), size);
}

void PaintFieldName(QPainter& painter, int cell, QPoint pointer) {
  const QRect box = FieldNameBox(cell, pointer);
  if (box.isEmpty()) return;
  painter.save();
  painter.setPen(QColor(60, 60, 60));
  painter.setBrush(QColor(255, 255, 225));
  // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and height;
  // shrinking it first keeps the outline inside `box`.
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setFont(NameFont(cell));
  painter.setPen(Qt::black);
  painter.drawText(box, Qt::AlignCenter, FieldNameAt(cell, pointer));
  painter.restore();
}

void PaintMarkedFields(QPainter& painter, int cell, const std::vector<int>& fields) {
  if (fields.empty()) return;
  painter.save();
  const QColor frame = QColor::fromRgba(kMarkedFieldFrame);
  painter.setPen(QPen(frame, std::max(2, cell / 10), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(QColor(frame.red(), frame.green(), frame.blue(), 50));
  // About half the pen's width, so the stroke stays mostly within its own field: cell 40 gives a
  // pen of 4 and an inset of 2.
  const int inset = std::max(1, cell / 20);
  for (const int field : fields) {
    // The index counts down each column in turn: with 15 fields a side, 112 is x = 7, y = 7.
    const QRect rect = FieldRect(cell, field / kBoardSize, field % kBoardSize);
    painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
  }
  painter.restore();
}

}  // namespace kem
