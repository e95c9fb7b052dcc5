// TFormStatistics, "Statystyki": what the game database knows. Every player's figures
// (persons by name, the computer by level), the chosen player's figures against each
// opponent and its results over time, and the past games, each of which opens in
// "Analiza gry" or loads to be played on.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QLabel>
#include <QTableWidget>
#include <memory>
#include <vector>

#include "screen/results_chart.h"
#include "stats/game_database.h"
#include "widgets/flat_button.h"
#include "widgets/message_boxes.h"

namespace kem {

class TFormStatistics : public QDialog {
  Q_OBJECT

 public:
  explicit TFormStatistics(TMessageBoxes& boxes, QWidget* parent = nullptr);
  ~TFormStatistics() override;

  // Shows the figures of `database`, kept open until the window closes.
  void ShowDatabase(std::unique_ptr<TGameDatabase> database);

  // The chosen game, with a double click too.
  void Bt_AnalysisClick();
  void Bt_LoadClick();

  QTableWidget* PlayerTable;    // one row per player, most games first
  QLabel* InfoOpponents;
  QTableWidget* OpponentTable;  // the chosen player against each opponent
  QLabel* InfoResults;
  TResultsChart* ResultsChart;  // the chosen player's games, oldest first
  QLabel* InfoGames;
  QTableWidget* GameTable;      // past games, newest first
  TFlatButton* Bt_Analysis;
  TFlatButton* Bt_Load;
  TFlatButton* Bt_Close;

 Q_SIGNALS:
  // The saved game (a ".kemgra" file's bytes) of the chosen game, to review or to play on.
  void ReviewAsked(const QByteArray& savedGame);
  void LoadAsked(const QByteArray& savedGame);

 protected:
  // Closing lets the database go.
  void done(int result) override;

 private:
  void ShowPlayers();
  void ShowPlayer(int row);
  void ShowGames();
  std::optional<QByteArray> ChosenGame();

  TMessageBoxes& boxes_;
  std::unique_ptr<TGameDatabase> database_;
  std::vector<TPlayerFigures> players_;
  std::vector<TGameListEntry> games_;
};

}  // namespace kem
