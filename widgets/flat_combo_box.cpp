/*
 * Paints the closed drop-down list by itself, without the style. paintEvent fills the field, then
 * lays the arrow area, the text, the frame and the focus mark over it. ArrowRect fixes where the
 * arrow begins, and the text box is measured from there.
 */
#include "widgets/flat_combo_box.h"

#include <QPainter>
#include <QPainterPath>

#include "widgets/flat_paint.h"

namespace kem {

TFlatComboBox::TFlatComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setFocusPolicy(Qt::StrongFocus);
}

QRect TFlatComboBox::ArrowRect() const {
  // Nearly square but at least 14: a height of 21 gives 17. QRect::right() is the last pixel
  // column itself, so the area needs width + 1 to reach it.
  const int width = qMax(14, height() - 4);
  return QRect(rect().right() - width, 0, width + 1, height());
}

void TFlatComboBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(rect(), color_);

  const QRect arrow = ArrowRect();
  painter.fillRect(arrow, arrowColor_);
  painter.setPen(borderColor_);
  painter.drawLine(arrow.topLeft(), arrow.bottomLeft());

  QPainterPath triangle;
  const QPointF c = QRectF(arrow).center();
  triangle.moveTo(c.x() - 4, c.y() - 2);
  triangle.lineTo(c.x() + 4, c.y() - 2);
  triangle.lineTo(c.x(), c.y() + 3);
  triangle.closeSubpath();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillPath(triangle, isEnabled() ? QColor(Qt::black) : DisabledTextColor(arrowColor_));
  painter.setRenderHint(QPainter::Antialiasing, false);

  // Starts 4 pixels in and leaves 2 free before the arrow; longer text is elided to this width.
  const QRect textBox = QRect(4, 0, arrow.left() - 6, height());
  const QString shown = fontMetrics().elidedText(currentText(), Qt::ElideRight, textBox.width());
  painter.setPen(isEnabled() ? palette().color(QPalette::Text) : DisabledTextColor(color_));
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, shown);

  // Drawn after the fills, which would otherwise cover it.
  DrawFrame(painter, rect(), borderColor_);
  if (hasFocus()) DrawFocusMark(painter, textBox.adjusted(-2, 2, 2, -2), borderColor_);
}

}  // namespace kem
