// TFormAnalysis, "Analiza gry": every move of a game against the best move its rack
// had, with the points missed, and each player's points as a share of the best
// possible total. The review runs on a thread of its own, row by row, with a
// progress bar; closing the dialog stops it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ai/game_review.h"
#include "ai/word_graph_source.h"
#include "rules/game_record.h"
#include "screen/score_chart.h"
#include "widgets/flat_button.h"

namespace kem {

class TFormAnalysis : public QDialog {
  Q_OBJECT

 public:
  TFormAnalysis();
  // Stops the review and waits for its thread.
  ~TFormAnalysis() override;

  // Shows the dialog and reviews the moves of `record` in the words of `words`, whose
  // graph `graphs` makes or keeps; the game stands at `now` (for the score chart);
  // `names` are the seats' names (Windows-1250). A review still running is stopped first.
  void Analyse(const TGameRecord& record, const TGameState& now, const std::array<std::string, kSeats>& names,
               std::shared_ptr<const TWordStore> words, std::shared_ptr<TWordGraphSource> graphs);
  // "Wykres": the window grows downwards by the score chart, or shrinks back.
  void Bt_ChartClick();

  // The moves reviewed so far, in the order played.
  const std::vector<TTurnReview>& Reviewed() const { return turns_; }
  bool Running() const { return worker_.joinable() && !ended_; }

  QLabel* InfoState;
  QProgressBar* Progress;
  QTableWidget* MoveTable;
  QLabel* InfoTotals;
  TFlatButton* Bt_Close;
  TFlatButton* Bt_Chart;
  TScoreChart* Chart;  // below "Zamknij", shown by "Wykres"

 Q_SIGNALS:
  // Every move is reviewed, or the review could not be made (InfoState says why).
  void AnalysisEnded();

 protected:
  // Every way of closing stops the review.
  void done(int result) override;

 private:
  void Stop();
  void TurnReviewed(std::uint64_t run, const TTurnReview& review);
  void ReviewEnded(std::uint64_t run, bool reviewed);
  void AddRow(const TTurnReview& review);
  void ShowTotals();
  void ShowChart(bool shown);

  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::uint64_t run_ = 0;  // the review whose results are taken; stopped ones' are dropped
  bool ended_ = true;
  std::size_t moves_ = 0;
  std::array<std::string, kSeats> names_;
  std::vector<TTurnReview> turns_;
};

}  // namespace kem
