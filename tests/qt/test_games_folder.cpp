// One games folder: saving a game, saving its record and opening a saved game all
// start in it (the data folder's at first, then the one last used), and it is kept
// for the next run in our own options file.
#include <QFileDialog>
#include <QTimer>

#include "app/open_saved_game.h"
#include "program_fixture.h"
#include "screen/game_file_actions.h"
#include "session/user_options.h"

namespace kem {
namespace {

class GamesFolderTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    program.Session.Folders.Data = Path("dane");
    StartTwoPlayerGame();
  }

  std::filesystem::path Path(const std::string& name) const { return folder.path().toStdString() + "/" + name; }

  // The next file dialog's first folder; it is then answered with `file` (or cancelled
  // when that is empty).
  void AnswerNextDialog(const std::filesystem::path& file) {
    QTimer::singleShot(0, [this, file] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      opened.push_back(dialog->directory().absolutePath().toStdString());
      if (file.empty()) return dialog->reject();
      dialog->selectFile(QString::fromStdString(file.string()));
      QMetaObject::invokeMethod(dialog, "accept");
    });
  }

  std::vector<std::filesystem::path> opened;
};

TEST_F(GamesFolderTest, SaveAndOpenStartInOneFolderThatFollowsTheLastChoice) {
  std::filesystem::create_directories(Path("moje"));
  AnswerNextDialog(Path("moje/partia.kemgra"));
  windows.Game->FileActions->SaveGameClick();
  ASSERT_TRUE(std::filesystem::exists(Path("moje/partia.kemgra")));
  AnswerNextDialog({});
  windows.Game->Bt_SaveGameInfoClick();
  AnswerNextDialog({});
  EXPECT_TRUE(ChooseSavedGame(program, windows.Menu.get(), "Wczytaj").empty());

  const std::vector<std::filesystem::path> expected = {Path("dane"), Path("moje"), Path("moje")};
  EXPECT_EQ(opened, expected);
  EXPECT_EQ(LoadUserOptions(program.Session.Folders.Config).GamesFolder, Path("moje").string());
}

TEST_F(GamesFolderTest, TheRecordSavedElsewhereMovesTheFolderAndAGoneFolderFallsBack) {
  std::filesystem::create_directories(Path("zapisy"));
  AnswerNextDialog(Path("zapisy/przebieg.txt"));
  windows.Game->Bt_SaveGameInfoClick();
  ASSERT_TRUE(std::filesystem::exists(Path("zapisy/przebieg.txt")));
  std::filesystem::remove_all(Path("zapisy"));
  AnswerNextDialog({});
  windows.Game->FileActions->SaveGameClick();
  const std::vector<std::filesystem::path> expected = {Path("dane"), Path("dane")};
  EXPECT_EQ(opened, expected);
}

}  // namespace
}  // namespace kem
