// TDrawSurface: the game window's drawing surface `DXD`. Every change is painted in
// full into a back buffer at the screen's pixel ratio and then presented.
#pragma once

#include <QImage>
#include <QWidget>

class QScrollArea;

namespace kem {

struct TBoardScene;

class TDrawSurface : public QWidget {
  Q_OBJECT

 public:
  explicit TDrawSurface(QWidget* parent = nullptr);

  // A game's surface is initialised when the game is set up and finalised when it
  // stops; a surface that is not initialised is not drawn on.
  void Initialize() { initialized_ = true; }
  void Finalize();
  bool Initialized() const { return initialized_; }

  // The back buffer, the surface's size at the screen's pixel ratio, contents kept.
  QImage& BackBuffer();
  const QImage& Frame() const { return backBuffer_; }
  void Present() { update(); }

 signals:
  // Any mouse button pressed over the surface.
  void MouseDown(QPoint point);
  // The pointer moved over the surface while a button is held.
  void DragOver(QPoint point);
  // The last held button let go; `onSurface` is false over another control or
  // outside the window.
  void EndDrag(QPoint point, bool onSurface);
  // The pointer moved over the surface with no button held; (-1, -1) when it left.
  void Hover(QPoint point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QImage backBuffer_;
  bool initialized_ = false;
};

// Repaints the whole surface from `scene` and presents it; nothing when the surface
// is not initialised. The game window then updates its state line.
void RedrawBoard(TDrawSurface& dxd, const TBoardScene& scene);

// Sizes `dxd` inside its scroll box and returns the cell size. Scaled: the whole box
// and the largest cell that fits. Unscaled: just the board, centred, with cells of 32
// times the window's `zoom` (32 at the natural size), smaller only where the box is
// too small for that; neither way scrolls.
int UpdateLayout(QScrollArea& scrollBoxDXD, TDrawSurface& dxd, bool scale, double zoom = 1.0);

}  // namespace kem
