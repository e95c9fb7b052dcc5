/*
 * Draws a player's scores and the best scores of the others as two lines over the game number,
 * with a tooltip for the game under the pointer. ShowResults builds both lines anew on each call
 * and keeps a copy of the results, which PointHovered needs to turn a point's x back into a game.
 * Games count from 1 on the axis, so game n is entry n - 1.
 */
#include "screen/results_chart.h"

#include <QCursor>
#include <QDateTime>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "screen/chart_style.h"
#include "widgets/ui_text.h"

namespace kem {

// The view takes ownership of the chart made here.
TResultsChart::TResultsChart(QWidget* parent) : QChartView(new QChart(), parent) { StyleChart(*this); }

void TResultsChart::ShowResults(const QString& player, const std::vector<TResultPoint>& results) {
  QChart& chart = *this->chart();
  ClearChart(chart);
  results_ = results;
  player_ = new QLineSeries(&chart);
  others_ = new QLineSeries(&chart);
  player_->setName(player);
  others_->setName(UiText("Najlepszy z pozosta\xB3ych"));
  // The score range starts as 0 to 10 and only widens, so it has a height even with no results;
  // scores of -12 and 310 make it -12 to 310.
  int low = 0;
  int high = 10;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const int game = static_cast<int>(i + 1);
    player_->append(game, results[i].Score);
    others_->append(game, results[i].BestOther);
    low = std::min({low, static_cast<int>(results[i].Score), static_cast<int>(results[i].BestOther)});
    high = std::max({high, static_cast<int>(results[i].Score), static_cast<int>(results[i].BestOther)});
  }
  int number = 1;
  for (QLineSeries* line : {player_, others_}) {
    line->setPen(QPen(LineColor(number++), line == player_ ? 2 : 1));
    line->setPointsVisible(true);
    line->setMarkerSize(5);
    chart.addSeries(line);
    connect(line, &QLineSeries::hovered, this, &TResultsChart::PointHovered);
  }
  QValueAxis* x = WholeAxis(chart, Qt::AlignBottom, "Gra", results.empty() ? 0 : 1, static_cast<int>(results.size()), 8);
  QValueAxis* y = WholeAxis(chart, Qt::AlignLeft, "Punkty", low, high, 4);
  // A series must already belong to the chart before an axis can be attached, hence a second loop
  // after addSeries.
  for (QLineSeries* line : {player_, others_}) {
    line->attachAxis(x);
    line->attachAxis(y);
  }
}

// "Gra 4, 18.12.2026: 312 pkt, miejsce 1 z 2; najlepszy z pozostałych 287 pkt".
void TResultsChart::PointHovered(const QPointF& at, bool entered) {
  // The pointer may be anywhere along the line, not just on a point: 3.4 counts as game 3 and 3.6
  // as game 4.
  const long game = std::lround(at.x());
  if (!entered || game < 1 || game > static_cast<long>(results_.size())) {
    QToolTip::hideText();
    return;
  }
  const TResultPoint& result = results_[game - 1];
  const QString date = QDateTime::fromSecsSinceEpoch(result.FinishedAt).toString("dd.MM.yyyy");
  QToolTip::showText(QCursor::pos(),
                     QString("Gra %1, %2: %3 pkt, miejsce %4 z %5; ")
                             .arg(game)
                             .arg(date)
                             .arg(result.Score)
                             .arg(result.Place)
                             .arg(result.Seats) +
                         UiText("najlepszy z pozosta\xB3ych ") + QString::number(result.BestOther) + " pkt",
                     this);
}

}  // namespace kem
