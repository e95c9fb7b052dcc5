// TFormEnd: the results at the end of a game: the winner or winners, and every seat
// in play with its place and final score. Closing it gives the game window back.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>

#include <vector>

#include "rules/end_of_game.h"
#include "widgets/flat_button.h"

namespace kem {

struct TProgram;
struct TWindows;
struct TGameSettings;

class TFormEnd : public QDialog {
  Q_OBJECT

 public:
  TFormEnd(TProgram& program, TWindows& windows);

  // Builds every text afresh from the final scores.
  void FormShow();
  void Bt_OKClick() { accept(); }
  void Bt_RematchClick();
  // "Analiza gry": every move of the game against the best its rack had.
  void Bt_AnalysisClick();
  void done(int result) override;
  void ApplyColors(const TGameSettings& settings);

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

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool RematchAllowed() const;
  // The words the game was judged by are here (not at a client of a session) and a move was made.
  bool AnalysisAllowed() const;
  void ShowHintsUsed(const std::vector<TStanding>& standings);

  TProgram& program_;
  TWindows& windows_;
};

}  // namespace kem
