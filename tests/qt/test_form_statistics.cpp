// "Statystyki" (Ctrl+T in the menu window) on a small game database: the players'
// figures, the chosen player's opponents and results over time, the past games, and a
// past game opening in "Analiza gry".
#include <QAction>
#include <QSignalSpy>

#include "program_fixture.h"
#include "savegame/saved_game.h"
#include "screen/form_analysis.h"
#include "screen/form_statistics.h"
#include "tests/saved_game_fixture.h"
#include "tests/stats/finished_game_fixture.h"

namespace kem::test {
namespace {

// Ala beats the computer at level 3, then draws with Ola; the third game, the newest,
// is a whole game of two computers at level 5 whose review can be opened.
class FormStatisticsTest : public ProgramFixture {
 protected:
  void SetUp() override {
    WriteFile("slowa-win.txt", ComputerWordsText());
    program.Session.Folders.Data = Folder() + "dane";
    TGameDatabase database(GameDatabasePath(program.Session.Folders.Data));
    const TFixtureSeat ala{1, TSeatKind::Local, "Ala", 120};
    ASSERT_EQ(database.RecordFinishedGame(FixtureGame({ala, {2, TSeatKind::Computer, "Komputer", 100}},
                                                      {{1, " h8 kotek,70", 7, 30, false},
                                                       {2, " i9 ta,40", 2, 2, false},
                                                       {1, ": pas", 0, 10, true},
                                                       {2, " a1 ot,60", 2, std::nullopt, std::nullopt},
                                                       {1, " b2 as,50", 2, 20, false}},
                                                      1000)),
              TRecordOutcome::Recorded);
    ASSERT_EQ(database.RecordFinishedGame(FixtureGame({{1, TSeatKind::Remote, "Ola", 30}, {2, TSeatKind::Local, "Ala", 30}},
                                                      {{1, " h8 kot,30", 3, 15, false}, {2, " h9 ola,30", 3, std::nullopt, std::nullopt}}, 2000)),
              TRecordOutcome::Recorded);
    TThreadedTable played({1, 1});
    TGameContext ctx = played.Context();
    ASSERT_TRUE(StartGame(ctx, 5));
    PlayComputerMoves(played, 1000);
    whole = CaptureGame(ctx);
    whole.Settings.Dictionary.Set(Folder() + "slowa-win.txt");  // as the program saves it
    ASSERT_EQ(database.RecordFinishedGame({whole, {}, 3000, false}), TRecordOutcome::Recorded);
    Start();
  }

  static std::string ComputerWordsText() {
    std::ifstream in(KEM_TEST_DATA "/computer_words.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TFormStatistics& Open() {
    QAction* command = nullptr;
    for (QAction* action : windows.Menu->actions()) {
      if (action->text() == "Statystyki...") command = action;
    }
    EXPECT_NE(command, nullptr);
    if (command) {
      EXPECT_EQ(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
      command->trigger();
    }
    return *windows.Menu->findChild<TFormStatistics*>();
  }

  // The row of `table` whose first cell reads `first` (UTF-8), with its cells.
  static QStringList Row(const QTableWidget& table, const char* first) {
    for (int row = 0; row < table.rowCount(); ++row) {
      if (table.item(row, 0)->text() != QString::fromUtf8(first)) continue;
      QStringList cells;
      for (int column = 1; column < table.columnCount(); ++column) cells << table.item(row, column)->text();
      return cells;
    }
    return {};
  }

  TSavedGame whole;
};

TEST_F(FormStatisticsTest, FiguresPerPlayerAndPerOpponentAndResultsOverTime) {
  TFormStatistics& form = Open();
  ASSERT_TRUE(form.isVisible());
  EXPECT_TRUE(shown.empty());
  // Games, wins, draws, losses, average score, points per move, best move, moves of
  // seven tiles, time per move (the moves whose time is known).
  EXPECT_EQ(Row(*form.PlayerTable, "Ala"),
            (QStringList{"2", "1", "1", "0", "75.0", "37.5", "70 (kotek)", "1", "0:20"}));
  EXPECT_EQ(Row(*form.PlayerTable, "Ola"), (QStringList{"1", "0", "1", "0", "30.0", "30.0", "30 (kot)", "0", "0:15"}));
  EXPECT_EQ(Row(*form.PlayerTable, "Komputer (poziom 3)"),
            (QStringList{"1", "0", "0", "1", "100.0", "50.0", "60 (ot)", "0", "0:02"}));

  // The person with the most games is chosen first.
  EXPECT_EQ(form.PlayerTable->item(form.PlayerTable->currentRow(), 0)->text(), "Ala");
  EXPECT_EQ(form.InfoOpponents->text(), "Przeciwnicy: Ala");
  EXPECT_EQ(form.OpponentTable->rowCount(), 2);
  EXPECT_EQ(Row(*form.OpponentTable, "Komputer (poziom 3)").mid(0, 4), (QStringList{"1", "1", "0", "0"}));
  EXPECT_EQ(Row(*form.OpponentTable, "Ola").mid(0, 4), (QStringList{"1", "0", "1", "0"}));
  EXPECT_EQ(form.ResultsChart->PlayerLine()->points(), (QList<QPointF>{{1, 120}, {2, 30}}));
  EXPECT_EQ(form.ResultsChart->OthersLine()->points(), (QList<QPointF>{{1, 100}, {2, 30}}));

  for (int row = 0; row < form.PlayerTable->rowCount(); ++row) {
    if (form.PlayerTable->item(row, 0)->text() == "Ola") form.PlayerTable->setCurrentCell(row, 3);
  }
  EXPECT_EQ(form.InfoOpponents->text(), "Przeciwnicy: Ola");
  EXPECT_EQ(form.OpponentTable->rowCount(), 1);
  EXPECT_EQ(Row(*form.OpponentTable, "Ala").mid(0, 4), (QStringList{"1", "0", "1", "0"}));
  EXPECT_EQ(form.ResultsChart->PlayerLine()->points(), (QList<QPointF>{{1, 30}}));

  // Newest first: the whole game, then Ala and Ola, then Ala and the computer.
  ASSERT_EQ(form.GameTable->rowCount(), 3);
  EXPECT_EQ(form.GameTable->item(0, 2)->text().toInt(), static_cast<int>(whole.Record.Moves.size()));
  EXPECT_EQ(form.GameTable->item(1, 1)->text(), "Ola 30, Ala 30");
  EXPECT_EQ(form.GameTable->item(2, 1)->text(), "Ala 120, Komputer (poziom 3) 100");

  // Closing lets the database go; opening again reads it afresh.
  QTest::mouseClick(form.Bt_Close, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(&Open(), &form);
  EXPECT_EQ(form.GameTable->rowCount(), 3);
}

// A double click on a past game reviews it from the bytes the database keeps.
TEST_F(FormStatisticsTest, APastGameOpensInTheReview) {
  TFormStatistics& form = Open();
  ASSERT_EQ(form.GameTable->rowCount(), 3);
  const QRect cell = form.GameTable->visualItemRect(form.GameTable->item(0, 1));
  QTest::mouseClick(form.GameTable->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(form.GameTable->viewport(), Qt::LeftButton, {}, cell.center());
  TFormAnalysis& analysis = *windows.Analysis;
  ASSERT_TRUE(analysis.isVisible());
  ASSERT_TRUE(WaitFor([&analysis] { return !analysis.Running(); }));
  EXPECT_EQ(analysis.MoveTable->rowCount(), static_cast<int>(whole.Record.Moves.size()));
  EXPECT_TRUE(shown.empty());
  const QList<QLineSeries*> lines = analysis.Chart->Lines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0]->points().back().y(), whole.Game.Player(1).Score);
}

// "Wczytaj grę" opens the chosen game in the game window, where it stood at its end,
// and the game window takes the statistics' place.
TEST_F(FormStatisticsTest, APastGameLoadsIntoTheGameWindow) {
  TFormStatistics& form = Open();
  form.GameTable->setCurrentCell(0, 1);
  QTest::mouseClick(form.Bt_Load, Qt::LeftButton);
  EXPECT_TRUE(shown.empty());
  ASSERT_TRUE(windows.Game->isVisible());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(program.Session.Record.Lines, whole.Record.Lines);
  EXPECT_EQ(program.Session.Game.Player(1).Score, whole.Game.Player(1).Score);
}

// With no game yet, or a damaged file (set aside, told once, a new database begun), the
// window opens empty and offers no game to open.
TEST(FormStatistics, NoGameYetOrADamagedFile) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged);
    TDatabaseFolder folder;
    if (damaged) std::ofstream(folder.File(), std::ios::binary) << "to nie jest baza";
    std::vector<QString> shown;
    TMessageBoxes boxes;
    boxes.Show = [&shown](QWidget*, const QString& text) { shown.push_back(text); };
    TFormStatistics form(boxes);
    QSignalSpy reviews(&form, &TFormStatistics::ReviewAsked);
    form.ShowDatabase(std::make_unique<TGameDatabase>(folder.File()));
    ASSERT_EQ(shown.size(), damaged ? 1u : 0u);
    if (damaged) {
      EXPECT_TRUE(shown[0].contains("uszkodzona")) << shown[0].toStdString();
    }
    EXPECT_EQ(form.PlayerTable->rowCount(), 0);
    EXPECT_EQ(form.GameTable->rowCount(), 0);
    EXPECT_EQ(form.InfoGames->text(), QString::fromUtf8("Nie ma jeszcze żadnej zakończonej gry"));
    EXPECT_TRUE(form.ResultsChart->PlayerLine()->points().isEmpty());
    EXPECT_FALSE(form.Bt_Analysis->isEnabled());
    EXPECT_FALSE(form.Bt_Load->isEnabled());
    form.Bt_AnalysisClick();
    EXPECT_EQ(reviews.count(), 0);
  }
}

}  // namespace
}  // namespace kem::test
