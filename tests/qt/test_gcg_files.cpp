// GCG files in the program: "Eksportuj do GCG..." in the game window writes the game,
// and "Importuj GCG..." in the menu opens it again as a saved game, or tells the line
// our rules refused.
#include <QAction>
#include <QFile>

#include "app/open_saved_game.h"
#include "program_fixture.h"
#include "screen/game_file_actions.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

// Takes a game out to a GCG file and back through the same calls the window and menu use, then
// feeds in a file whose score is wrong. The first test compares the record before and after the
// trip; the second checks that a refused import leaves the menu, the players' names and their
// controllers as they were.
class GcgFilesTest : public test::ProgramFixture {};

TEST_F(GcgFilesTest, ExportedFromTheWindowImportsAsTheSameGamePaused) {
  StartTwoPlayerGame();
  // The button is waited for before each click, since the next turn may not be ready at once.
  for (int turn = 0; turn < 2; ++turn) {
    ASSERT_TRUE(WaitFor([&] { return windows.Game->Bt_EndTurn->isEnabled(); }));
    QTest::mouseClick(windows.Game->Bt_EndTurn, Qt::LeftButton);
  }
  ASSERT_EQ(program.Session.Record.Moves.size(), 2u);
  // Copied now, because the import puts another game into the same session.
  const std::vector<std::string> lines = program.Session.Record.Lines;
  const std::string path = Folder() + "gra.gcg";
  ASSERT_TRUE(windows.Game->FileActions->ExportGcg(QString::fromStdString(path)));
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("#character-encoding UTF-8\n"));
  // Yes is given only while leaving the game; questions after that get no again.
  answerYes = true;
  QTest::mouseClick(windows.Game->Bt_Exit, Qt::LeftButton);
  answerYes = false;
  ASSERT_TRUE(windows.Menu->isVisible());

  ASSERT_TRUE(ImportGcgGame(program, windows, path)) << (shown.empty() ? "" : shown[0].toStdString());
  EXPECT_TRUE(windows.Game->isVisible());
  EXPECT_EQ(program.Session.Record.Lines, lines);
  EXPECT_EQ(program.Session.Record.Moves.size(), 2u);
  EXPECT_TRUE(program.Session.Game.Paused);
}

TEST_F(GcgFilesTest, RefusedImportTellsTheLineAndOpensNothing) {
  WriteFile("slowa-win.txt", test::kSmallDictionary);
  Start();
  WriteFile("zla.gcg", "#player1 ala Ala\n#player2 ola Ola\n>ala: ABCDKOT 8H KOT +6 6\n");
  const TSettingsStore before = program.Session.Store;
  EXPECT_FALSE(ImportGcgGame(program, windows, Folder() + "zla.gcg"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], UiText("Wiersz 3: Ruch daje 5 pkt, a plik podaje 6"));
  EXPECT_TRUE(windows.Menu->isVisible());
  EXPECT_FALSE(windows.Game->isVisible());
  EXPECT_EQ(program.Session.Store.PlayerNames.size(), before.PlayerNames.size());
  EXPECT_EQ(program.Session.Store.Settings.PlayerController, before.Settings.PlayerController);
}

}  // namespace
}  // namespace kem
