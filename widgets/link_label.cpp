/*
 * Makes a label behave as a link: mouse and keyboard both end in Clicked, and the focus mark is
 * painted over the label's own drawing.
 */
#include "widgets/link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/flat_paint.h"

namespace kem {

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The release must still be over the label, so dragging off it cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    Q_EMIT Clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    Q_EMIT Clicked();
    // Not passed on, so that Enter does not also press a dialog's default button.
    return;
  }
  QLabel::keyPressEvent(event);
}

void TLinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  // Measured with the label's alignment, so the mark surrounds the text and not the whole label.
  const QRect text = fontMetrics().boundingRect(rect(), static_cast<int>(alignment()), this->text());
  DrawFocusMark(painter, text.adjusted(-3, -1, 3, 1), palette().color(QPalette::WindowText));
}

}  // namespace kem
