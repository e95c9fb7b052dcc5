// TFlatComboBox: a drop-down list (no typing) drawn flat: a field in the field colour
// and an arrow on the button colour.
#pragma once

#include <QComboBox>

namespace kem {

class TFlatComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TFlatComboBox(QWidget* parent = nullptr);

  QColor Color() const { return color_; }
  QColor ArrowColor() const { return arrowColor_; }
  void SetColor(QColor color);
  void SetArrowColor(QColor color);
  void SetBorderColor(QColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect ArrowRect() const;

  QColor color_{255, 255, 255};
  QColor arrowColor_{224, 176, 0};
  QColor borderColor_{64, 64, 64};
};

}  // namespace kem
