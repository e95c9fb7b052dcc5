// One player's results over time, for "Statystyki": the player's final score in each
// of its games, oldest first, beside the best score of the others in the same game.
#pragma once

#include <QChartView>
#include <QLineSeries>
#include <QString>
#include <vector>

#include "stats/game_database.h"

namespace kem {

class TResultsChart : public QChartView {
  Q_OBJECT

 public:
  explicit TResultsChart(QWidget* parent = nullptr);

  // `player` is the name the legend gives the player's line.
  void ShowResults(const QString& player, const std::vector<TResultPoint>& results);

  QLineSeries* PlayerLine() const { return player_; }
  QLineSeries* OthersLine() const { return others_; }

 private:
  void PointHovered(const QPointF& at, bool entered);

  QLineSeries* player_ = nullptr;
  QLineSeries* others_ = nullptr;
  std::vector<TResultPoint> results_;
};

}  // namespace kem
