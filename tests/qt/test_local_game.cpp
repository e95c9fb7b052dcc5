// A whole game of two computer seats started from the menu, played through the real
// game timer, flash timer and computer thread to the results, and back to the menu.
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

  EXPECT_TRUE(program.Game.GameOver);
  EXPECT_FALSE(windows.Game->isEnabled());
  EXPECT_FALSE(windows.Game->Timer->isActive());
  EXPECT_EQ(windows.Game->InfoState->text(), QString::fromUtf8("Gra zakończona"));
  const QString record = windows.Game->GameInfo->toPlainText();
  EXPECT_TRUE(record.startsWith(": Komputer\n: Komputer\n")) << record.toStdString();
  EXPECT_TRUE(record.contains(": ---")) << record.toStdString();
  EXPECT_EQ(windows.Game->GameInfo->document()->blockCount(),
            static_cast<int>(program.Record.Lines.size()));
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
  ASSERT_TRUE(windows.Game->ComputerRunning());
  QTest::mouseClick(windows.Game->Bt_Exit, Qt::LeftButton);
  EXPECT_FALSE(windows.Game->ComputerRunning());
  EXPECT_TRUE(windows.Menu->isVisible());
}

}  // namespace
}  // namespace kem
