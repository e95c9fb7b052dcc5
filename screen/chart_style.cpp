/*
 * Gives charts a common look and axes that run between whole multiples of a round step. ClearChart
 * empties a chart for refilling, and WholeAxis takes its step from RoundStep. LineColor depends
 * only on the number given.
 */
#include "screen/chart_style.h"

#include <QFont>
#include <QGraphicsLayout>
#include <QLegend>
#include <algorithm>
#include <array>

#include "widgets/fonts.h"

namespace kem {
namespace {

// The smallest of 1, 2, 5, 10, 20, 50 ... that cuts `span` into at most `steps` steps.
int RoundStep(int span, int steps) {
  // `steps` must be at least 1, as the loop ends only when a step fits: for a span of 30 in 5
  // steps, 5 reaches 25, so 10 is taken.
  for (int scale = 1;; scale *= 10) {
    for (int step : {1, 2, 5}) {
      if (span <= step * scale * steps) return step * scale;
    }
  }
}

}  // namespace

void StyleChart(QChartView& view) {
  QChart& chart = *view.chart();
  view.setRenderHint(QPainter::Antialiasing);
  view.setFrameShape(QFrame::NoFrame);
  view.setStyleSheet("background: transparent");
  chart.setBackgroundVisible(false);
  chart.setMargins(QMargins(2, 2, 2, 2));
  chart.layout()->setContentsMargins(0, 0, 0, 0);
  chart.legend()->setAlignment(Qt::AlignBottom);
  chart.legend()->setFont(VerdanaFont(11, true));
}

void ClearChart(QChart& chart) {
  chart.removeAllSeries();
  for (QAbstractAxis* axis : chart.axes()) {
    chart.removeAxis(axis);
    delete axis;
  }
}

QValueAxis* WholeAxis(QChart& chart, Qt::Alignment side, const QString& title, int low, int high, int steps) {
  auto* axis = new QValueAxis(&chart);
  const int step = RoundStep(std::max(1, high - low), steps);
  // Integer division truncates towards zero, so each sign needs its own outward rounding: -7 to 23
  // with step 10 becomes -10 to 30.
  const int first = low >= 0 ? low / step * step : -((-low + step - 1) / step * step);
  const int last = high <= 0 ? high / step * step : (high + step - 1) / step * step;
  // Equal ends such as 0 and 0 would leave an empty range; this makes it 0 to 1.
  axis->setRange(first, std::max(last, first + step));
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(step);
  axis->setLabelFormat("%d");
  axis->setLabelsFont(VerdanaFont(10, false));
  axis->setTitleText(title);
  axis->setTitleFont(VerdanaFont(11, false));
  chart.addAxis(axis, side);
  return axis;
}

QColor LineColor(int number) {
  static const std::array<QColor, 4> kColors = {QColor(0x1F, 0x4E, 0xA8), QColor(0xB0, 0x20, 0x20),
                                                QColor(0x1E, 0x80, 0x30), QColor(0x8A, 0x3C, 0xA8)};
  const int count = static_cast<int>(kColors.size());
  // The second remainder lifts negatives: 5 gives the first colour again, 0 the fourth.
  return kColors[((number - 1) % count + count) % count];
}

}  // namespace kem
