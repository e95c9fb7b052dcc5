// What the program's charts share: the window's colours behind them, its type face,
// and axes of whole numbers with a few round steps.
#pragma once

#include <QChart>
#include <QChartView>
#include <QColor>
#include <QString>
#include <QValueAxis>

namespace kem {

// A chart with no background of its own (the window's shows through), small Verdana
// texts and the legend below.
void StyleChart(QChartView& view);

// Takes every series and axis off `chart` and deletes them: an axis taken off is the
// caller's to delete.
void ClearChart(QChart& chart);

// An axis of whole numbers from `low` to `high` (widened to take a round step), titled
// `title`, attached to the bottom or the left of `chart`, in at most `steps` steps: a
// label that has no room is cut to "...".
QValueAxis* WholeAxis(QChart& chart, Qt::Alignment side, const QString& title, int low, int high, int steps);

// Seat 1..4 of a game, or the n-th line of a chart, always in the same colour.
QColor LineColor(int number);

}  // namespace kem
