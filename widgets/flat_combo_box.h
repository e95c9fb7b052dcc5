// TFlatComboBox: a drop-down list (no typing) drawn flat: a field in the field colour
// and an arrow on the button colour.
#pragma once

#include <QComboBox>

#include "widgets/flat_paint.h"

namespace kem {

class TFlatComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TFlatComboBox(QWidget* parent = nullptr);

  QColor Color() const { return color_; }
  QColor ArrowColor() const { return arrowColor_; }
  void SetColor(QColor color) { Recolor(*this, color_, color); }
  void SetArrowColor(QColor color) { Recolor(*this, arrowColor_, color); }
  void SetBorderColor(QColor color) { Recolor(*this, borderColor_, color); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect ArrowRect() const;

  QColor color_{255, 255, 255};
  QColor arrowColor_{224, 176, 0};
  QColor borderColor_{64, 64, 64};
};

}  // namespace kem
