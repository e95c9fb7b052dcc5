// TFlatGauge: a flat bar showing how far a value has come towards its maximum
// (the move-time bar). No text.
#pragma once

#include <QWidget>

#include "widgets/flat_paint.h"

namespace kem {

class TFlatGauge : public QWidget {
  Q_OBJECT

 public:
  explicit TFlatGauge(QWidget* parent = nullptr);

  int MaxValue() const { return maxValue_; }
  int Progress() const { return progress_; }
  // A maximum of 0 or less shows an empty bar.
  void SetMaxValue(int maxValue);
  void SetProgress(int progress);

  void SetBackColor(QColor color) { Recolor(*this, backColor_, color); }
  void SetBarColor(QColor color) { Recolor(*this, barColor_, color); }
  void SetBorderColor(QColor color) { Recolor(*this, borderColor_, color); }

  QSize sizeHint() const override { return {120, 17}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int maxValue_ = 100;
  int progress_ = 0;
  QColor backColor_{255, 255, 255};
  QColor barColor_{224, 176, 0};
  QColor borderColor_{64, 64, 64};
};

}  // namespace kem
