// Ctrl+Z against the computer as the game window shows it: the table of moves keeps
// each move under the seat that made it, and the hints asked for stay counted, also
// in a saved game.
#include <QAction>

#include "app/open_saved_game.h"
#include "program_fixture.h"
#include "rules/seats.h"
#include "rules/take_back.h"
#include "screen/game_file_actions.h"
#include "screen/game_help_panel.h"
#include "screen/move_history_view.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

class TakeBackWindowTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    WriteFile("slowa-win.txt", test::kSmallDictionary);
    Start();
    ChooseSeats({2, 1, 0, 0});
    program.Session.StartNewGame(7);
    ASSERT_TRUE(windows.Game->isVisible());
  }

  bool PersonOnTurn() const { return program.Session.Game.CurrentSeat == 1 && !program.Session.ComputerRunning(); }

  // Waits for the person's turn, then lays the best hint for a rack of "kotasen".
  void PlayAHint() {
    ASSERT_TRUE(WaitFor([this] { return PersonOnTurn(); }));
    TGameState& game = program.Session.Game;
    game.Player(1).Rack = {14, 20, 26, 1, 24, 7, 18};
    ResetMoveRecord(game.LocalMove, game, 1);
    Help().Refresh();
    ASSERT_TRUE(Help().Bt_Hint->isEnabled());
    QTest::mouseClick(Help().Bt_Hint, Qt::LeftButton);
    ASSERT_GT(Help().HelpList->count(), 0);
    Help().HelpListClick(0);
    QTest::mouseClick(windows.Game->Bt_EndTurn, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([this] { return PersonOnTurn(); }));
  }

  TGameHelpPanel& Help() { return *windows.Game->Help; }

  // Every row of "Ruchy" names the seat of that move in the record.
  void ExpectTableFollowsTheSeats() {
    const TMoveHistoryView& table = *windows.Game->History;
    const std::vector<TPlayedMove>& moves = program.Session.Record.Moves;
    ASSERT_EQ(table.rowCount(), static_cast<int>(moves.size()));
    for (std::size_t i = 0; i < moves.size(); ++i) {
      const std::string name =
          SeatLabel(program.Session.Store.Settings, program.Session.GameSeatLists(), moves[i].Move.Seat);
      const QTableWidgetItem* cell = table.item(static_cast<int>(i), TMoveHistoryView::colPlayer);
      EXPECT_EQ(cell->toolTip(), UiText(name)) << i;
      EXPECT_EQ(cell->text().replace('\n', ' '), UiText(name)) << i;
    }
  }
};

TEST_F(TakeBackWindowTest, TheMovesTableAndTheHintsSurviveATakeBack) {
  PlayAHint();
  EXPECT_EQ(Help().InfoHints->text(), QString::fromUtf8("Użyte: 1"));
  ASSERT_TRUE(TakeBackPoint(program.Session.Context()));
  windows.Game->FileActions->TakeBackAction->trigger();
  ASSERT_EQ(program.Session.Record.Lines.back(), kTakenBackLine);
  EXPECT_EQ(Help().HintsUsed()[0], 1);
  EXPECT_EQ(Help().InfoHints->text(), QString::fromUtf8("Użyte: 1"));
  ExpectTableFollowsTheSeats();

  PlayAHint();
  ExpectTableFollowsTheSeats();
  EXPECT_EQ(Help().HintsUsed()[0], 2);  // asked again after the take-back
  windows.End->FormShow();
  EXPECT_FALSE(windows.End->InfoHints->isHidden());
}

TEST_F(TakeBackWindowTest, TheHintsAskedForGoWithTheSavedGame) {
  ASSERT_TRUE(WaitFor([this] { return PersonOnTurn(); }));
  Help().Refresh();
  QTest::mouseClick(Help().Bt_Hint, Qt::LeftButton);
  ASSERT_EQ(Help().HintsUsed()[0], 1);
  const std::string path = Folder() + "z-podpowiedzia.kemgra";
  ASSERT_TRUE(windows.Game->FileActions->SaveGame(QString::fromStdString(path)));
  answerYes = true;
  QTest::mouseClick(windows.Game->Bt_Exit, Qt::LeftButton);
  answerYes = false;
  ASSERT_TRUE(windows.Menu->isVisible());

  ASSERT_TRUE(OpenSavedGame(program, windows, path));
  EXPECT_EQ(Help().HintsUsed()[0], 1);
  EXPECT_EQ(Help().InfoHints->text(), QString::fromUtf8("Użyte: 1"));
  ExpectTableFollowsTheSeats();
}

}  // namespace
}  // namespace kem
