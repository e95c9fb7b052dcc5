#include "widgets/flat_button.h"

#include <QKeyEvent>
#include <QPainter>

#include "widgets/flat_paint.h"

namespace kem {

TFlatButton::TFlatButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
  setText(caption);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
}

void TFlatButton::SetColors(const TFlatColors& colors) {
  colors_ = colors;
  update();
}

void TFlatButton::SetColor(QColor color) {
  colors_.Color = color;
  update();
}

QSize TFlatButton::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(text()) + 24, metrics.height() + 10};
}

// A caption wider than the face less its margins is drawn a size smaller, and smaller
// again, until it fits; a caption that fits keeps the button's own font.
QFont TFlatButton::FittedFont() const {
  QFont fitted = font();
  const int room = width() - 2 * kCaptionMargin;
  while (fitted.pixelSize() > kSmallestCaption &&
         QFontMetrics(fitted).horizontalAdvance(text()) > room) {
    fitted.setPixelSize(fitted.pixelSize() - 1);
  }
  return fitted;
}

QColor TFlatButton::FaceColor() const {
  if (!isEnabled()) return colors_.Color;
  if (isDown()) return colors_.Pressed;
  if (underMouse() || hasFocus()) return colors_.Focused;
  return colors_.Color;
}

void TFlatButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect box = rect();
  painter.fillRect(box, FaceColor());
  const bool down = isDown();
  DrawBevel(painter, box.adjusted(1, 1, -1, -1), down ? colors_.Shadow : colors_.Highlight,
            down ? colors_.Highlight : colors_.Shadow);
  DrawFrame(painter, box, colors_.Border);
  if (hasFocus()) DrawFocusMark(painter, box.adjusted(3, 3, -3, -3), colors_.Border);

  painter.setFont(FittedFont());
  painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : DisabledTextColor(FaceColor()));
  painter.drawText(box.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter | Qt::TextShowMnemonic,
                   text());
}

// Space is handled by the base class; Enter presses a focused button as well.
void TFlatButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    animateClick();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void TFlatButton::enterEvent(QEnterEvent* event) {
  update();
  QAbstractButton::enterEvent(event);
}

void TFlatButton::leaveEvent(QEvent* event) {
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace kem
