// "Analiza gry" in the program: from the results of a game of two level-1 computers
// and for a saved game from the menu window, the dialog's rows and totals are the
// review of every move; and the menu window's own word check.
#include <QAction>
#include <QSignalSpy>
#include <fstream>
#include <sstream>

#include "ai/game_review.h"
#include "app/menu_commands.h"
#include "program_fixture.h"
#include "rules/move_text.h"
#include "savegame/saved_game.h"
#include "screen/form_analysis.h"
#include "screen/form_word_check.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

std::string ComputerWordsFile() {
  std::ifstream in(KEM_TEST_DATA "/computer_words.txt", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class GameAnalysisTest : public test::ProgramFixture {
 protected:
  // Two level-1 computers (capped at 8 points a move, so they miss points) play to the results.
  // Dealt from a fixed seed: a deal from the clock can, now and then, leave no move worse than its best.
  void PlayToTheResults() {
    WriteFile("slowa-win.txt", ComputerWordsFile());
    Start();
    ChooseSeats({1, 1, 0, 0});
    windows.Menu->Opt_CPULevel->setCurrentIndex(0);
    windows.Menu->RefreshMenu();
    program.Session.StartNewGame(7);
    ASSERT_TRUE(WaitFor([this] { return windows.End->isVisible(); }));
    ASSERT_GT(program.Session.Record.Moves.size(), 10u);
  }

  TFormAnalysis& Analysis() { return *windows.Analysis; }

  bool WaitForTheReview() { return WaitFor([this] { return !Analysis().Running(); }); }

  QString Cell(int row, int column) { return Analysis().MoveTable->item(row, column)->text(); }

  // Row by row the review of `record` in the loaded words, and the share of each seat.
  void ExpectTheReviewOf(const TGameRecord& record) {
    const std::vector<TTurnReview> expected = ReviewGame(record, *BuildWordGraph(*program.Session.Words));
    ASSERT_EQ(Analysis().MoveTable->rowCount(), static_cast<int>(expected.size()));
    int missed = 0;
    for (int row = 0; row < static_cast<int>(expected.size()); ++row) {
      const TTurnReview& turn = expected[row];
      EXPECT_EQ(Cell(row, 1), UiText(MoveLineText(turn.PlayedText)));
      EXPECT_EQ(Cell(row, 2).toInt(), turn.Played);
      EXPECT_EQ(Cell(row, 3), QString::number(turn.PlayedValue, 'f', 1).replace('.', ','));
      EXPECT_EQ(Cell(row, 4), UiText(MoveLineText(turn.BestText)));
      EXPECT_EQ(Cell(row, 5).toInt(), turn.Best);
      EXPECT_EQ(Cell(row, 6).toInt(), turn.Best - turn.Played);
      missed += turn.Best > turn.Played;
    }
    EXPECT_GT(missed, 0);
    const QStringList totals = Analysis().InfoTotals->text().split('\n');
    const std::vector<TSeatReview> seats = ReviewSeats(expected);
    ASSERT_EQ(totals.size(), static_cast<int>(seats.size()));
    for (std::size_t i = 0; i < seats.size(); ++i) {
      const QString share = QString("(Gracz %1): %2 z %3 pkt (%4%)")
                                .arg(seats[i].Seat)
                                .arg(seats[i].Played)
                                .arg(seats[i].Best)
                                .arg(seats[i].Percent());
      EXPECT_TRUE(totals[i].contains(share)) << totals[i].toStdString() << " / " << share.toStdString();
      const QString missedValue = QString::fromUtf8(", strata wartości: ") +
                                  QString::number(seats[i].MissedValue, 'f', 1).replace('.', ',');
      EXPECT_TRUE(totals[i].endsWith(missedValue)) << totals[i].toStdString();
    }
    EXPECT_EQ(Analysis().Progress->value(), static_cast<int>(expected.size()));
  }

  QAction* MenuCommand(const char* utf8) {
    for (QAction* action : windows.Menu->actions()) {
      if (action->text() == QString::fromUtf8(utf8)) return action;
    }
    return nullptr;
  }
};

// The results window keeps its size; its third button opens the review.
TEST_F(GameAnalysisTest, FromTheResultsEveryMoveAgainstTheBestOfItsRack) {
  PlayToTheResults();
  EXPECT_EQ(windows.End->size(), QSize(372, 223));
  TFlatButton* buttons[] = {windows.End->Bt_OK, windows.End->Bt_Rematch, windows.End->Bt_Analysis};
  for (int i = 1; i < 3; ++i) EXPECT_EQ(buttons[i]->x(), buttons[i - 1]->geometry().right() + 1);
  EXPECT_EQ(windows.End->Bt_Analysis->geometry().right(), windows.End->width() - 1);
  EXPECT_EQ(windows.End->Bt_Analysis->FittedFont().pixelSize(), windows.End->Bt_Analysis->font().pixelSize());
  ASSERT_TRUE(windows.End->Bt_Analysis->isEnabled());
  QTest::mouseClick(windows.End->Bt_Analysis, Qt::LeftButton);
  EXPECT_TRUE(Analysis().isVisible());
  ASSERT_TRUE(WaitForTheReview());
  ExpectTheReviewOf(program.Session.Record);
  const int seat = program.Session.Record.Moves[0].Move.Seat;
  EXPECT_EQ(Cell(0, 0),
            UiText(SeatName(program.Session.Store.Settings, program.Session.GameSeatLists(), seat)) +
                QString(" (Gracz %1)").arg(seat));  // as the results name the seat

  // Closed halfway, it stops; asked again, it reviews the whole game.
  QSignalSpy ended(&Analysis(), &TFormAnalysis::AnalysisEnded);
  QTest::mouseClick(windows.End->Bt_Analysis, Qt::LeftButton);
  QTest::mouseClick(Analysis().Bt_Close, Qt::LeftButton);
  EXPECT_FALSE(Analysis().isVisible());
  EXPECT_FALSE(Analysis().Running());
  EXPECT_LE(Analysis().MoveTable->rowCount(), static_cast<int>(program.Session.Record.Moves.size()));
  QTest::mouseClick(windows.End->Bt_Analysis, Qt::LeftButton);
  ASSERT_TRUE(ended.wait(60000));
  EXPECT_EQ(ended.count(), 1);
  ExpectTheReviewOf(program.Session.Record);

  // Without the words the game was judged by (a client of a session loads none),
  // there is nothing to review with.
  QTest::mouseClick(Analysis().Bt_Close, Qt::LeftButton);
  program.Session.Words = std::make_shared<const TWordStore>();
  windows.End->FormShow();
  EXPECT_FALSE(windows.End->Bt_Analysis->isEnabled());
}

// A saved game is reviewed with the dictionary it was played with, and the menu keeps
// the one it names; a damaged file is told and reviews nothing.
TEST_F(GameAnalysisTest, ASavedGameFromTheMenuWindow) {
  PlayToTheResults();
  TGameContext ctx = program.Session.Context();
  const TSavedGame saved = CaptureGame(ctx);
  ASSERT_TRUE(WriteGameFile(Folder() + "gra.kemgra", saved));
  QTest::mouseClick(windows.End->Bt_OK, Qt::LeftButton);
  QTest::mouseClick(windows.Game->Bt_Exit, Qt::LeftButton);
  ASSERT_TRUE(windows.Menu->isVisible());
  windows.Menu->Opt_Dictionary->setText("inne-slowa.txt");
  program.Session.Words = std::make_shared<const TWordStore>();

  QAction* command = MenuCommand("Analiza zapisanej gry...");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  ASSERT_TRUE(AnalyseSavedGame(program, windows, Folder() + "gra.kemgra"));
  ASSERT_TRUE(WaitForTheReview());
  ExpectTheReviewOf(saved.Record);
  EXPECT_EQ(program.Session.Store.Settings.Dictionary.Get(), "inne-slowa.txt");

  // A game that names no dictionary (as kem-tool saves them) takes the menu's.
  TSavedGame unnamed = saved;
  unnamed.Settings.Dictionary.Set("");
  ASSERT_TRUE(WriteGameFile(Folder() + "bez-slownika.kemgra", unnamed));
  windows.Menu->Opt_Dictionary->setText("slowa-win.txt");
  program.Session.Words = std::make_shared<const TWordStore>();
  ASSERT_TRUE(AnalyseSavedGame(program, windows, Folder() + "bez-slownika.kemgra"));
  ASSERT_TRUE(WaitForTheReview());
  ExpectTheReviewOf(saved.Record);

  WriteFile("zla.kemgra", "KEMGRA\x01");
  shown.clear();
  EXPECT_FALSE(AnalyseSavedGame(program, windows, Folder() + "zla.kemgra"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].contains(QString::fromUtf8("uszkodzony")));
}

// "Wykres" in the results and in the review: the window grows downwards by the chart of
// the game (each seat's line ends at its final score) and shrinks back to its own size,
// every other control where it was.
TEST_F(GameAnalysisTest, TheScoreChartOpensBelowTheResultsAndTheReviewAndClosesAgain) {
  PlayToTheResults();
  struct Window {
    QDialog* dialog;
    TFlatButton* button;
    TScoreChart* chart;
    QSize natural;
  };
  auto controls = [](const Window& window) {
    std::vector<QRect> places;
    for (QWidget* child : window.dialog->findChildren<QWidget*>()) {
      if (child != window.chart && !window.chart->isAncestorOf(child)) places.push_back(child->geometry());
    }
    return places;
  };
  auto opensAndCloses = [&controls, this](const Window& window) {
    SCOPED_TRACE(window.dialog->windowTitle().toStdString());
    EXPECT_EQ(window.dialog->size(), window.natural);
    EXPECT_FALSE(window.chart->isVisible());
    const std::vector<QRect> places = controls(window);
    QTest::mouseClick(window.button, Qt::LeftButton);
    ASSERT_TRUE(window.chart->isVisible());
    EXPECT_EQ(window.dialog->width(), window.natural.width());
    EXPECT_EQ(window.chart->y(), window.natural.height());
    EXPECT_EQ(window.dialog->height(), window.natural.height() + window.chart->height());
    EXPECT_EQ(controls(window), places);
    const QList<QLineSeries*> lines = window.chart->Lines();
    ASSERT_EQ(lines.size(), 2);
    for (int seat = 1; seat <= 2; ++seat) {
      EXPECT_EQ(lines[seat - 1]->name(), QString("Komputer (Gracz %1)").arg(seat));
      EXPECT_EQ(lines[seat - 1]->points().back().y(), program.Session.Game.Player(seat).Score);
    }
    QTest::mouseClick(window.button, Qt::LeftButton);
    EXPECT_FALSE(window.chart->isVisible());
    EXPECT_EQ(window.dialog->size(), window.natural);
    EXPECT_EQ(controls(window), places);
  };
  opensAndCloses({windows.End.get(), windows.End->Bt_Chart, windows.End->Chart, QSize(372, 223)});
  QTest::mouseClick(windows.End->Bt_Analysis, Qt::LeftButton);
  ASSERT_TRUE(WaitForTheReview());
  opensAndCloses({&Analysis(), Analysis().Bt_Chart, Analysis().Chart, QSize(620, 440)});
  // The buttons keep off the texts beside them.
  EXPECT_FALSE(windows.End->Bt_Chart->geometry().intersects(windows.End->InfoWinner->geometry()));
  const QLabel& state = *Analysis().InfoState;
  EXPECT_LT(state.x() + state.fontMetrics().horizontalAdvance(state.text()), Analysis().Bt_Chart->x());
}

// Ctrl+F in the menu window: the Pomoc page's word check in a small dialog.
TEST_F(GameAnalysisTest, TheMenuWindowChecksAWordAndLetters) {
  WriteFile("slowa-win.txt", test::kSmallDictionary);
  Start();
  const QSize menuSize = windows.Menu->size();
  QAction* command = MenuCommand("Sprawdź słowo...");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  command->trigger();
  auto* dialog = windows.Menu->findChild<TFormWordCheck*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(windows.Menu->size(), menuSize);
  const std::pair<const char*, const char*> cases[] = {{"kota", "Jest w słowniku"},
                                                       {"psie", "Nie ma w słowniku"},
                                                       {"kotx", "Tylko litery i ? (mydło)"},
                                                       {"ko?", "Słów: 6"}};
  for (const auto& [asked, answer] : cases) {
    dialog->WordCheck->WordText->setText(QString::fromUtf8(asked));
    QTest::keyClick(dialog->WordCheck->WordText, Qt::Key_Return);
    EXPECT_EQ(dialog->WordCheck->InfoWord->text(), QString::fromUtf8(answer)) << asked;
  }
  QStringList words;
  for (int i = 0; i < dialog->WordList->count(); ++i) words << dialog->WordList->item(i)->text();
  EXPECT_EQ(words, (QStringList{"kos", "kot", "oko", "sok", "on", "to"}));
}

}  // namespace
}  // namespace kem
