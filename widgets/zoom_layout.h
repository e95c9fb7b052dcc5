// A panel designed at one size and drawn larger in step with its window: every
// control's designed geometry and font size times the zoom. At zoom 1 nothing moves.
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace kem {

// The zoom at which a window of `natural` size, now `size`, draws its panel: how much
// bigger it is in its tighter direction, never below 1.
double WindowZoom(QSize size, QSize natural);

// `pixels` (a designed length) at `zoom`, rounded, at least 1 when `pixels` is.
int Zoomed(int pixels, double zoom);
QRect Zoomed(const QRect& rect, double zoom);

class TZoomLayout {
 public:
  // Notes the designed geometry and font size of every control inside `panel`. The
  // controls inside `ownLayout` (which its owner lays out itself) keep their places
  // and only have their fonts zoomed.
  void Capture(QWidget& panel, const QWidget* ownLayout);
  void Apply(double zoom) const;

 private:
  struct TDesigned {
    QPointer<QWidget> Widget;
    QRect Geometry;
    int FontPixels = 0;
    bool Placed = true;  // false: the owner places it
  };
  std::vector<TDesigned> designed_;
};

}  // namespace kem
