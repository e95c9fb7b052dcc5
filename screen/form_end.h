// TFormEnd: the results at the end of a game: the winner or winners, and every seat
// in play with its place and final score. Closing it gives the game window back.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>

#include <vector>

#include "rules/end_of_game.h"
#include "screen/score_chart.h"
#include "session/session_watcher.h"
#include "widgets/flat_button.h"

namespace kem {

class TFormAnalysis;
class TFormGame;
class TGameSession;
struct TMessageBoxes;
struct TGameSettings;

class TFormEnd : public QDialog, public TSessionWatcher {
  Q_OBJECT

 public:
  TFormEnd(TGameSession& session, TMessageBoxes& boxes, TFormGame& game, TFormAnalysis& analysis);
  ~TFormEnd() override;

  // Builds every text afresh from the final scores.
  void FormShow();
  void Bt_OKClick() { accept(); }
  void Bt_RematchClick();
  // "Analiza gry": every move of the game against the best its rack had.
  void Bt_AnalysisClick();
  // "Wykres": the window grows downwards by the score chart, or shrinks back.
  void Bt_ChartClick();
  void done(int result) override;
  void ApplyColors(const TGameSettings& settings);

  // The results open at the end; a game left closes them.
  void GameEnded() override;
  void StateChanged(const TSessionEvent& event) override;
  void MessageLine(std::string_view, MessageColor, TMessageWeight) override {}
  void Question(const TSessionQuestion&) override {}

  QFrame* PanelWinner;
  QLabel* InfoWinner;
  QLabel* InfoPosition;
  QLabel* InfoName;
  QLabel* InfoPoints;
  QLabel* InfoAdjustment;  // what the end took or gave: "+8", "-5"
  QLabel* InfoHints;  // the hints each seat asked for, when any did
  TFlatButton* Bt_OK;
  TFlatButton* Bt_Rematch;
  TFlatButton* Bt_Analysis;
  TFlatButton* Bt_Chart;
  TScoreChart* Chart;  // below the buttons, shown by "Wykres"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool RematchAllowed() const;
  // The words the game was judged by are here (not at a client of a session) and a move was made.
  bool AnalysisAllowed() const;
  void ShowHintsUsed(const std::vector<TStanding>& standings);
  std::array<std::string, kSeats> SeatNames() const;
  void ShowChart(bool shown);

  TGameSession& session_;
  TMessageBoxes& boxes_;
  TFormGame& game_;
  TFormAnalysis& analysis_;
};

}  // namespace kem
