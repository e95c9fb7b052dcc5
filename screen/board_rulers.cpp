/*
 * Draws the column letters and row numbers beside the board and keeps them level with it.
 * SetRulerRoom reserves the strips as viewport margins, and PlaceRulers then sizes the rulers and
 * passes each the offset of its first field. The box repeats that placement whenever its surface
 * moves, using the last cell size it was given. SetRulerRoom has to come first, as PlaceRulers
 * does nothing but note the cell while the thickness is 0.
 */
#include "screen/board_rulers.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

#include "screen/board_geometry.h"
#include "text/alphabet.h"
#include "widgets/fonts.h"

namespace kem {

QString RulerLabel(Qt::Orientation orientation, int index) {
  return orientation == Qt::Horizontal ? QString(QChar('a' + index)) : QString::number(index + 1);
}

// Jumps from 0 straight to 16 at zoom 1.15; zoom 1.5 gives 21.
int RulerThickness(double zoom) { return zoom < 1.15 ? 0 : static_cast<int>(14 * zoom); }

TBoardRuler::TBoardRuler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBoardRuler::SetFields(int first, int cell) {
  first_ = first;
  cell_ = cell;
  update();
}

void TBoardRuler::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  if (cell_ <= 0) return;
  const int thickness = orientation_ == Qt::Horizontal ? height() : width();
  // The tighter of the two directions sets the size, with a floor of 6: thickness 21 allows 14 and
  // cell 48 allows 19, so 14 is used.
  painter.setFont(VerdanaFont(std::max(6, std::min(thickness * 2 / 3, cell_ * 2 / 5)), true));
  painter.setPen(QColor(72, 72, 72));
  for (int i = 0; i < kBoardSize; ++i) {
    const int start = first_ + i * cell_;
    const QRect place = orientation_ == Qt::Horizontal ? QRect(start, 0, cell_, height())
                                                       : QRect(0, start, width(), cell_);
    painter.drawText(place, Qt::AlignCenter, RulerLabel(orientation_, i));
  }
}

TBoardScrollBox::TBoardScrollBox(QWidget* parent) : QScrollArea(parent) {
  // Children of the box and not of its viewport, so they do not scroll away with the surface.
  RulerTop = new TBoardRuler(Qt::Horizontal, this);
  RulerLeft = new TBoardRuler(Qt::Vertical, this);
  RulerTop->hide();
  RulerLeft->hide();
}

void TBoardScrollBox::SetRulerRoom(int thickness) {
  thickness_ = thickness;
  setViewportMargins(thickness, thickness, 0, 0);
  RulerTop->setVisible(thickness > 0);
  RulerLeft->setVisible(thickness > 0);
}

void TBoardScrollBox::PlaceRulers(const QWidget& surface, int cell) {
  cell_ = cell;
  if (thickness_ <= 0) return;
  // The viewport's size as if no scroll bars were shown, so the rulers keep their length when bars
  // appear.
  const QSize viewport = maximumViewportSize();
  RulerTop->setGeometry(thickness_, 0, viewport.width(), thickness_);
  RulerLeft->setGeometry(0, thickness_, thickness_, viewport.height());
  // The surface's position counts from the viewport's corner, where the ruler also begins, so it
  // serves as the offset unchanged. It is negative when scrolled, and the first labels then fall
  // outside the ruler.
  RulerTop->SetFields(surface.x() + kSurfaceMargin, cell);
  RulerLeft->SetFields(surface.y() + kSurfaceMargin, cell);
}

// The box centres the surface itself, also later than the layout (when it is shown);
// the rulers follow wherever it puts it.
bool TBoardScrollBox::eventFilter(QObject* watched, QEvent* event) {
  const bool handled = QScrollArea::eventFilter(watched, event);
  // Scrolling moves the surface too, so this also keeps the labels beside their fields then.
  if (watched == widget() && event->type() == QEvent::Move) PlaceRulers(*widget(), cell_);
  return handled;
}

}  // namespace kem
