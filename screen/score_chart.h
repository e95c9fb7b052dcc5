// The score chart of a game: one line per seat, move by move, each named as the
// results name its seat; a finished game ends with the final scores.
#pragma once

#include <QChartView>
#include <QLineSeries>
#include <array>
#include <string>

#include "rules/game_record.h"
#include "rules/game_state.h"

namespace kem {

class TScoreChart : public QChartView {
  Q_OBJECT

 public:
  explicit TScoreChart(QWidget* parent = nullptr);

  // Draws the game of `record`, standing now at `now`; `names` are the seats' names
  // (Windows-1250).
  void ShowGame(const TGameRecord& record, const TGameState& now, const std::array<std::string, kSeats>& names);

  // The lines drawn, in seat order.
  QList<QLineSeries*> Lines() const;

 private:
  void PointHovered(const QLineSeries& line, const QPointF& at, bool entered);

  int lastMove_ = 0;
  bool ended_ = false;
};

}  // namespace kem
