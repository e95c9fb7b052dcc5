// How the typing cursor shows on the drawing surface: a frame on its field with an
// arrow pointing across or down, or in exchange mode a frame around the exchange row.
#pragma once

#include <QColor>

#include "screen/typing_cursor.h"

class QPainter;

namespace kem {

inline const QColor kCursorColor(0, 84, 227);

void PaintTypingCursor(QPainter& painter, int cell, const TTypingCursor& cursor);

}  // namespace kem
