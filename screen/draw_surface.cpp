#include "screen/draw_surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <cmath>

#include "screen/board_geometry.h"
#include "screen/board_render.h"
#include "widgets/flat_paint.h"

namespace kem {

TDrawSurface::TDrawSurface(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(kUnscaledSurface);
  setMouseTracking(true);  // the name of the field under the pointer follows it
}

void TDrawSurface::Finalize() {
  initialized_ = false;
  backBuffer_ = QImage();
}

QImage& TDrawSurface::BackBuffer() {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels(static_cast<int>(std::lround(width() * ratio)),
                     static_cast<int>(std::lround(height() * ratio)));
  if (backBuffer_.size() != pixels || backBuffer_.devicePixelRatio() != ratio) {
    backBuffer_ = QImage(pixels, QImage::Format_RGB32);
    backBuffer_.setDevicePixelRatio(ratio);
    backBuffer_.fill(palette().color(QPalette::Window));
  }
  return backBuffer_;
}

void TDrawSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  if (!backBuffer_.isNull()) painter.drawImage(QPoint(0, 0), backBuffer_);
  // In the margin around the board, so that it hides nothing.
  if (hasFocus()) DrawFocusMark(painter, rect().adjusted(1, 1, -1, -1), palette().color(QPalette::WindowText));
}

void TDrawSurface::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TDrawSurface::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

// Qt keeps sending the pointer to the surface that took the press until the last
// button is let go, wherever the pointer goes; that is the drag's tracking.
void TDrawSurface::mousePressEvent(QMouseEvent* event) { emit MouseDown(event->position().toPoint()); }

void TDrawSurface::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->buttons() == Qt::NoButton) emit Hover(point);
  if (rect().contains(point)) emit DragOver(point);
}

void TDrawSurface::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit Hover(QPoint(-1, -1));
}

void TDrawSurface::mouseReleaseEvent(QMouseEvent* event) {
  if (event->buttons() != Qt::NoButton) return;
  const QPoint point = event->position().toPoint();
  const bool onSurface = rect().contains(point) && visibleRegion().contains(point);
  emit EndDrag(point, onSurface);
}

void RedrawBoard(TDrawSurface& dxd, const TBoardScene& scene) {
  if (!dxd.Initialized()) return;
  QPainter painter(&dxd.BackBuffer());
  PaintBoard(painter, scene);
  painter.end();
  dxd.Present();
}

int UpdateLayout(QScrollArea& scrollBoxDXD, TDrawSurface& dxd, bool scale, double zoom) {
  const QSize area = scrollBoxDXD.maximumViewportSize();  // known before the box is first shown
  if (!scale) {
    // The board keeps step with the side panel: 32 at the natural size, 32 times the
    // zoom above it, and smaller than 32 only when the window is, centred either way;
    // the whole board and both rows always stay in sight.
    const int proportional = static_cast<int>(kUnscaledCellSize * zoom);
    const int cell = std::min(proportional, ScaledCellSize(area));
    scrollBoxDXD.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollBoxDXD.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollBoxDXD.setWidgetResizable(false);
    scrollBoxDXD.setAlignment(Qt::AlignCenter);
    dxd.setFixedSize(BoardSurfaceSize(cell));
    return cell;
  }
  scrollBoxDXD.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollBoxDXD.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  dxd.setMinimumSize(0, 0);
  dxd.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  scrollBoxDXD.setWidgetResizable(true);
  dxd.resize(area);
  return ScaledCellSize(dxd.size());
}

}  // namespace kem
