// TFlatButton: a button painted flat in its own colours, with a thin bevel.
#pragma once

#include <QAbstractButton>

#include "widgets/flat_colors.h"

namespace kem {

class TFlatButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit TFlatButton(const QString& caption = {}, QWidget* parent = nullptr);

  const TFlatColors& Colors() const { return colors_; }
  void SetColors(const TFlatColors& colors);
  // The face at rest alone (the OK button blinks red near the end of the time).
  void SetColor(QColor color);

  QSize sizeHint() const override;
  // The font the caption is drawn in: the button's own, or smaller where the caption
  // would otherwise touch the edges.
  QFont FittedFont() const;
  // Pixels kept free on each side of the caption.
  static constexpr int kCaptionMargin = 5;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QColor FaceColor() const;

  static constexpr int kSmallestCaption = 8;
  TFlatColors colors_;
};

}  // namespace kem
