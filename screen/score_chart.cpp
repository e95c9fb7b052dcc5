/*
 * Draws the course worked out by ScoreCourse as one line series per seat over a shared pair of
 * axes, and answers hovering with a tooltip. ShowGame clears the chart and builds it anew on each
 * call. It also stores the number of the last move and whether the game ended; PointHovered reads
 * both later to word its tip, so they must belong to the lines on show.
 */
#include "screen/score_chart.h"

#include <QCursor>
#include <QFontMetrics>
#include <QToolTip>
#include <algorithm>

#include "rules/seats.h"
#include "screen/chart_style.h"
#include "screen/score_course.h"
#include "widgets/elided_text.h"
#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

// A long name is cut before its seat, which tells two of one name apart.
constexpr int kLegendNameWidth = 170;

}  // namespace

TScoreChart::TScoreChart(QWidget* parent) : QChartView(new QChart(), parent) { StyleChart(*this); }

void TScoreChart::ShowGame(const TGameRecord& record, const TGameState& now,
                           const std::array<std::string, kSeats>& names) {
  QChart& chart = *this->chart();
  ClearChart(chart);
  const std::vector<TScoreLine> course = ScoreCourse(record, now);
  lastMove_ = static_cast<int>(record.Moves.size());
  ended_ = std::any_of(course.begin(), course.end(), [](const TScoreLine& line) { return line.Ended; });
  // The score axis covers at least 0 to 10, so a game without points still has a height; a score
  // of -6 or 154 widens it.
  int low = 0;
  int high = 10;
  const QFontMetrics metrics(chart.legend()->font());
  for (const TScoreLine& course_line : course) {
    auto* line = new QLineSeries(&chart);
    const QString name = UiText(names[course_line.Seat - 1]);
    line->setName(ElidedName(metrics, name, UiText(SeatLabel("", course_line.Seat)), kLegendNameWidth));
    line->setPen(QPen(LineColor(course_line.Seat), 2));
    line->setPointsVisible(true);
    line->setMarkerSize(5);
    for (const TScorePoint& point : course_line.Points) {
      line->append(point.Move, point.Score);
      low = std::min(low, static_cast<int>(point.Score));
      high = std::max(high, static_cast<int>(point.Score));
    }
    chart.addSeries(line);
    // The series is captured because the signal carries only the position and the enter flag, not
    // which line was hovered.
    connect(line, &QLineSeries::hovered, this,
            [this, line](const QPointF& at, bool entered) { PointHovered(*line, at, entered); });
  }
  const QString moves = UiText(ended_ ? "Ruch (ostatni punkt: koniec gry)" : "Ruch");
  // A finished game has one step more than it has moves: after 12 moves the axis runs to 13, where
  // the final scores stand.
  QValueAxis* x = WholeAxis(chart, Qt::AlignBottom, moves, 0, lastMove_ + (ended_ ? 1 : 0), 8);
  QValueAxis* y = WholeAxis(chart, Qt::AlignLeft, "Punkty", low, high, 8);
  // A series can be attached to an axis only once it belongs to the chart, and the axes need the
  // final low and high, so this comes last.
  for (QAbstractSeries* line : chart.series()) {
    line->attachAxis(x);
    line->attachAxis(y);
  }
}

QList<QLineSeries*> TScoreChart::Lines() const {
  QList<QLineSeries*> lines;
  // The cast is unchecked; it holds as long as ShowGame adds nothing but line series.
  for (QAbstractSeries* series : chart()->series()) lines << static_cast<QLineSeries*>(series);
  return lines;
}

// "Ala (Gracz 1): 154 pkt po ruchu 12", the point nearest the mouse along the line.
void TScoreChart::PointHovered(const QLineSeries& line, const QPointF& at, bool entered) {
  if (!entered || line.count() == 0) {
    QToolTip::hideText();
    return;
  }
  const QList<QPointF> points = line.points();
  // Only the move axis is compared: between points at 8 and 12, a mouse at 10.5 gets 12. On a tie
  // the earlier move wins.
  const QPointF nearest = *std::min_element(points.begin(), points.end(), [&at](const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - at.x()) < std::abs(b.x() - at.x());
  });
  const int move = static_cast<int>(nearest.x());
  const QString when = ended_ && move > lastMove_ ? UiText("na koniec gry")
                       : move == 0                ? UiText("na pocz\xB9tku")
                                                  : UiText("po ruchu ") + QString::number(move);
  QToolTip::showText(QCursor::pos(), line.name() + ": " + QString::number(nearest.y()) + " pkt " + when, this);
}

}  // namespace kem
