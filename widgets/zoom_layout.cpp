/*
 * Scales a panel from a snapshot of its design. Capture records geometry and fonts, and Apply
 * multiplies those records rather than the current values, so rounding does not build up over
 * repeated zooms. Capture must therefore run while the panel still has its designed size.
 */
#include "widgets/zoom_layout.h"

#include <algorithm>
#include <cmath>

namespace kem {

double WindowZoom(QSize size, QSize natural) {
  if (natural.isEmpty()) return 1.0;
  const double byWidth = static_cast<double>(size.width()) / natural.width();
  const double byHeight = static_cast<double>(size.height()) / natural.height();
  // Natural 400x300 shown at 800x450 gives min(2.0, 1.5) = 1.5, so the panel fits both ways.
  return std::max(1.0, std::min(byWidth, byHeight));
}

int Zoomed(int pixels, double zoom) {
  const int zoomed = static_cast<int>(std::lround(pixels * zoom));
  return pixels > 0 ? std::max(1, zoomed) : zoomed;
}

// Edges rather than sizes are zoomed, so that neighbours that touched still touch.
QRect Zoomed(const QRect& rect, double zoom) {
  const int left = Zoomed(rect.x(), zoom);
  const int top = Zoomed(rect.y(), zoom);
  // At zoom 1.5, x 1 and width 1 give edges 2 and 3; rounding the width itself would give 2 and
  // overlap the neighbour.
  return QRect(left, top, Zoomed(rect.x() + rect.width(), zoom) - left,
               Zoomed(rect.y() + rect.height(), zoom) - top);
}

void TZoomLayout::Capture(QWidget& panel, const QWidget* ownLayout) {
  designed_.clear();
  for (QWidget* widget : panel.findChildren<QWidget*>()) {
    bool placed = true;
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != &panel; up = up->parentWidget()) {
      if (up == ownLayout) placed = false;
    }
    if (widget == ownLayout) placed = false;
    // pixelSize() is -1 for a font set in points, and Apply then leaves that font alone.
    designed_.push_back({widget, widget->geometry(), widget->font().pixelSize(), placed});
  }
}

void TZoomLayout::Apply(double zoom) const {
  for (const TDesigned& designed : designed_) {
    QWidget* widget = designed.Widget.data();
    // The QPointer turns null once its widget is destroyed.
    if (widget == nullptr) continue;
    if (designed.FontPixels > 0) {
      QFont font = widget->font();
      font.setPixelSize(Zoomed(designed.FontPixels, zoom));
      widget->setFont(font);
    }
    if (designed.Placed) widget->setGeometry(Zoomed(designed.Geometry, zoom));
  }
}

}  // namespace kem
