/*
 * Draws a horizontal bar whose length is the progress's share of the maximum. The setters only
 * store their number and ask for a repaint; limiting is left to paintEvent, so they can be called
 * in either order.
 */
#include "widgets/flat_gauge.h"

#include <QPainter>
#include <algorithm>

#include "widgets/flat_paint.h"

namespace kem {

TFlatGauge::TFlatGauge(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TFlatGauge::SetMaxValue(int maxValue) {
  maxValue_ = maxValue;
  update();
}

void TFlatGauge::SetProgress(int progress) {
  progress_ = progress;
  update();
}

void TFlatGauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), backColor_);
  const QRect inner = rect().adjusted(2, 2, -2, -2);
  if (maxValue_ > 0 && inner.width() > 0) {
    // 64-bit, so the product below cannot overflow. Progress 150 of 100 counts as 100; 50 of 100
    // over an inner width of 116 gives 58 pixels.
    const qint64 done = std::clamp(progress_, 0, maxValue_);
    const int width = static_cast<int>(done * inner.width() / maxValue_);
    const QRect bar(inner.left(), inner.top(), width, inner.height());
    painter.fillRect(bar, barColor_);
    if (width > 2) DrawBevel(painter, bar, barColor_.lighter(115), barColor_.darker(115));
  }
  DrawFrame(painter, rect(), borderColor_);
}

}  // namespace kem
