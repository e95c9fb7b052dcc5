// Drawing pieces shared by the flat widgets.
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

class QPainter;

namespace kem {

// Stores one of a widget's colours and repaints the widget.
inline void Recolor(QWidget& widget, QColor& slot, QColor color) {
  slot = color;
  widget.update();
}

// A one-pixel frame just inside `box`.
void DrawFrame(QPainter& painter, const QRect& box, QColor color);

// Light top and left edges, dark bottom and right edges just inside `box`.
void DrawBevel(QPainter& painter, const QRect& box, QColor light, QColor dark);

// The dotted frame that shows which control has the keyboard focus.
void DrawFocusMark(QPainter& painter, const QRect& box, QColor color);

// Text of a disabled control: a faded shade of its face that still reads.
QColor DisabledTextColor(QColor face);

}  // namespace kem
