// What helps a player find a field at any size: the name of the field under the
// pointer, written beside it, and the fields of the row of hints or of "Ruchy" under
// the pointer, framed on the board.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

namespace kem {

// The name of field (x, y) as the record writes a square along its row: "8h", "15o".
QString FieldName(int x, int y);

// The name of the board field under `point` on a surface of cells `cell`; empty
// off the board.
QString FieldNameAt(int cell, QPoint point);

// Where the name of the field under `point` is written: just above the field (below
// it on the top row), kept inside the board. Empty off the board.
QRect FieldNameBox(int cell, QPoint point);

// The name box of the field under `pointer` (a point off the board draws nothing).
void PaintFieldName(QPainter& painter, int cell, QPoint pointer);

// A frame and a light tint on each of `fields` (FieldIndex values).
void PaintMarkedFields(QPainter& painter, int cell, const std::vector<int>& fields);
inline constexpr QRgb kMarkedFieldFrame = 0xFF1060D0;

}  // namespace kem
