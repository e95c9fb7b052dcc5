/*
 * Draws the frames, bevels and focus marks and picks the text colour for disabled controls. Each
 * drawing function saves and restores the painter, so the caller's pen and brush survive.
 */
#include "widgets/flat_paint.h"

#include <QPainter>

namespace kem {

void DrawFrame(QPainter& painter, const QRect& box, QColor color) {
  painter.save();
  painter.setPen(color);
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline covers one pixel more than the rectangle's size, so a 120 by 17 box is
  // passed as 119 by 16.
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.restore();
}

void DrawBevel(QPainter& painter, const QRect& box, QColor light, QColor dark) {
  painter.save();
  painter.setPen(light);
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(dark);
  // Drawn after the light lines, so the two shared corners end up dark.
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomRight());
  painter.restore();
}

void DrawFocusMark(QPainter& painter, const QRect& box, QColor color) {
  painter.save();
  QPen pen(color);
  pen.setStyle(Qt::DotLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.restore();
}

QColor DisabledTextColor(QColor face) {
  // White (lightness 255) is darkened; (224, 176, 0), with lightness 112, is lightened.
  return face.lightness() > 128 ? face.darker(190) : face.lighter(190);
}

}  // namespace kem
