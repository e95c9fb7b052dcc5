// A whole game of two computer seats started from the menu, played through the real
// game timer, flash timer and computer thread to the results, and back to the menu.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "program_fixture.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

using LocalGameTest = test::ProgramFixture;

TEST_F(LocalGameTest, TwoComputersPlayToTheResultsAndTheMenuComesBack) {
  WriteFile("slowa-win.txt", test::kSmallDictionary);
  Start();
  ChooseSeats({1, 1, 0, 0});
  windows.Menu->Opt_CPULevel->setCurrentIndex(4);
  windows.Menu->RefreshMenu();

  QTest::mouseClick(windows.Menu->Bt_Start, Qt::LeftButton);
  ASSERT_TRUE(windows.Game->isVisible());
  EXPECT_FALSE(windows.Menu->isVisible());
  EXPECT_EQ(windows.Game->InfoGame->text(), "Gracz (Obserwator)");
  ASSERT_TRUE(WaitFor([this] { return windows.End->isVisible(); }));

  EXPECT_TRUE(program.Session.Game.GameOver);
  EXPECT_FALSE(windows.Game->isEnabled());
  EXPECT_FALSE(program.Session.GameTimerRunning());
  EXPECT_EQ(windows.Game->InfoState->text(), QString::fromUtf8("Gra zakończona"));
  const QString record = windows.Game->GameInfo->toPlainText();
  EXPECT_TRUE(record.startsWith(": Komputer\n: Komputer\n")) << record.toStdString();
  EXPECT_TRUE(record.contains(": ---")) << record.toStdString();
  EXPECT_EQ(windows.Game->GameInfo->document()->blockCount(),
            static_cast<int>(program.Session.Record.Lines.size()));
  EXPECT_EQ(windows.Menu->Messages->toPlainText(), windows.Game->Messages->toPlainText());
  EXPECT_TRUE(windows.Menu->Messages->toPlainText().contains("Koniec gry"));
  EXPECT_TRUE(windows.End->InfoName->text().contains("Komputer (Gracz 1)"));
  EXPECT_TRUE(windows.End->InfoName->text().contains("Komputer (Gracz 2)"));

  QTest::mouseClick(windows.End->Bt_OK, Qt::LeftButton);
  EXPECT_TRUE(windows.Game->isEnabled());
  QTest::mouseClick(windows.Game->Bt_Exit, Qt::LeftButton);
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(windows.Game->isVisible());
  EXPECT_TRUE(windows.Menu->isVisible());
  EXPECT_TRUE(shown.empty());
}

TEST_F(LocalGameTest, LeavingWhileTheComputerThinksDisownsItsSearch) {
  WriteFile("slowa-win.txt", test::kSmallDictionary);
  Start();
  ChooseSeats({1, 1, 0, 0});
  answerYes = true;
  QTest::mouseClick(windows.Menu->Bt_Start, Qt::LeftButton);
  ASSERT_TRUE(program.Session.ComputerRunning());
  QTest::mouseClick(windows.Game->Bt_Exit, Qt::LeftButton);
  EXPECT_FALSE(program.Session.ComputerRunning());
  EXPECT_TRUE(windows.Menu->isVisible());
}

// "Zakończ" pressed while the computers play, and the game ends behind the question:
// the question is answered for the player, the results come up usable, the game
// window stays. (Before, the results disabled the question and the question blocked
// the results.)
TEST_F(LocalGameTest, TheEndBehindTheExitQuestionClosesItAndShowsTheResults) {
  WriteFile("slowa-win.txt", test::kSmallDictionary);
  Start();
  const TMessageBoxes modal = ModalMessageBoxes();
  program.Boxes.AskYesNo = modal.AskYesNo;
  program.Boxes.CloseQuestion = modal.CloseQuestion;
  ChooseSeats({1, 1, 0, 0});
  QTest::mouseClick(windows.Menu->Bt_Start, Qt::LeftButton);

  bool questionShown = false, resultsShown = false, questionClosed = false;
  QTimer::singleShot(0, [&] {  // runs inside the question's own event loop
    auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    questionShown = question && question->isVisible();
    if (!question) return;
    resultsShown = WaitFor([this] { return windows.End->isVisible(); });
    questionClosed = !question->isVisible();
    if (!questionClosed) question->done(QMessageBox::No);  // not to hang the test
  });
  QTest::mouseClick(windows.Game->Bt_Exit, Qt::LeftButton);

  EXPECT_TRUE(questionShown);
  EXPECT_TRUE(resultsShown);
  EXPECT_TRUE(questionClosed);
  EXPECT_TRUE(program.Session.Game.GameOver);
  EXPECT_TRUE(windows.Game->isVisible());  // the answer No: the final board stays
  EXPECT_TRUE(windows.End->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QTest::mouseClick(windows.End->Bt_OK, Qt::LeftButton);
  EXPECT_FALSE(windows.End->isVisible());
  EXPECT_TRUE(windows.Game->isEnabled());
}

}  // namespace
}  // namespace kem
