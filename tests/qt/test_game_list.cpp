// The first start of an installed program: the game list made in the data folder by
// kem-tool behind a progress window, and the starts where nothing is to be made.
#include <QProgressDialog>
#include <filesystem>

#include "app/game_list_maker.h"
#include "program_fixture.h"
#include "settings/settings_defaults.h"

namespace kem {
namespace {

namespace fs = std::filesystem;

class GameListTest : public test::ProgramFixture {
 protected:
  GameListTest() {
    program.Session.Folders.Data = Root() / "data" / "kem";
    program.Session.WordListSource = Root() / "polish";
    program.Session.MorphDictionary = Root() / "brak.jar";
    std::ofstream(program.Session.WordListSource) << "pies\nkot\nŻaba\nżaba\nab1\n";
    fs::create_symlink(KEM_TOOL, Root() / "kem-tool");
  }

  fs::path Root() const { return fs::path(Folder()); }
  fs::path Target() const { return program.Session.Folders.Data / "slowa-win.txt"; }
  QString Log() const { return windows.Menu->Messages->toPlainText(); }

  QProgressDialog* Progress() const { return windows.Menu->findChild<QProgressDialog*>(); }

  bool Finished() {
    return WaitFor([this] { return Log().contains(QString::fromUtf8("ownik przygotowany")) ||
                                   Log().contains(QString::fromUtf8("Nie udało się")); });
  }
};

TEST_F(GameListTest, TheFirstStartMakesTheListInTheDataFolderAndTheGameUsesIt) {
  Start();
  ASSERT_NE(Progress(), nullptr);
  EXPECT_EQ(Progress()->labelText(), QString::fromUtf8("Przygotowuję słownik…"));
  EXPECT_TRUE(Progress()->isVisible());
  ASSERT_TRUE(Finished());
  EXPECT_TRUE(Log().contains(QString::fromUtf8("Przygotowuję słownik…\nSłownik przygotowany")));
  std::ifstream in(Target(), std::ios::binary);
  const std::string list((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(list, "kot\npies\n\xBF" "aba\n");
  EXPECT_FALSE(fs::exists(Target().string() + ".part"));
  EXPECT_TRUE(WaitFor([this] { return Progress() == nullptr; }));

  ChooseSeats({2, 1, 0, 0});
  QTest::mouseClick(windows.Menu->Bt_Start, Qt::LeftButton);
  EXPECT_TRUE(windows.Game->isVisible());
  EXPECT_EQ(program.Session.Words->LoadedDictionary, Target().string());
}

// A program in a folder of its own with everything a list is made from.
struct TInstalledScene {
  TInstalledScene() {
    program.Session.ExeFolder = dir.path().toStdString() + "/";
    program.Session.Folders.Data = Root() / "data" / "kem";
    program.Session.WordListSource = Root() / "polish";
    program.Session.MorphDictionary = Root() / "brak.jar";
    program.Session.Store.DefaultSettings = MakeDefaultSettings();
    program.Session.Store.Settings = program.Session.Store.DefaultSettings;
    std::ofstream(program.Session.WordListSource) << "kot\n";
    fs::create_symlink(KEM_TOOL, Root() / "kem-tool");
  }
  fs::path Root() const { return fs::path(dir.path().toStdString()); }

  QTemporaryDir dir;
  TProgram program;
};

TEST(GameList, NothingIsMadeWhereAListIsFoundOrCannotBeMade) {
  using TArrange = std::function<void(TInstalledScene&)>;
  const std::pair<const char*, TArrange> cases[] = {
      {"a list beside the program", [](TInstalledScene& s) { std::ofstream(s.Root() / "slowa-win.txt") << "kot\n"; }},
      {"a list in the data folder",
       [](TInstalledScene& s) {
         fs::create_directories(s.program.Session.Folders.Data);
         std::ofstream(s.program.Session.Folders.Data / "slowa-win.txt") << "kot\n";
       }},
      {"no system list", [](TInstalledScene& s) { s.program.Session.WordListSource = s.Root() / "brak"; }},
      {"no kem-tool", [](TInstalledScene& s) { fs::remove(s.Root() / "kem-tool"); }},
      {"no data folder", [](TInstalledScene& s) { s.program.Session.Folders.Data.clear(); }},
      {"another dictionary", [](TInstalledScene& s) { s.program.Session.Store.Settings.Dictionary.Set("inny.txt"); }},
  };
  TInstalledScene plain;
  const auto job = GameListToMake(plain.program);
  ASSERT_TRUE(job.has_value());
  EXPECT_EQ(job->Target, plain.program.Session.Folders.Data / "slowa-win.txt");
  EXPECT_TRUE(job->Morph.empty());
  std::ofstream(plain.program.Session.MorphDictionary) << "jar";
  EXPECT_EQ(GameListToMake(plain.program)->Morph, plain.program.Session.MorphDictionary);
  for (const auto& [name, arrange] : cases) {
    TInstalledScene scene;
    arrange(scene);
    EXPECT_FALSE(GameListToMake(scene.program).has_value()) << name;
  }
}

// kem-tool failing, or ending well after writing something that is no word list.
class FailedListTest : public GameListTest, public testing::WithParamInterface<const char*> {};

TEST_P(FailedListTest, LeavesNoListAndSaysSo) {
  fs::remove(Root() / "kem-tool");
  std::ofstream(Root() / "kem-tool") << "#!/bin/sh\nfor last; do :; done\n" << GetParam() << "\n";
  fs::permissions(Root() / "kem-tool", fs::perms::owner_all);
  Start();
  ASSERT_TRUE(Finished());
  EXPECT_TRUE(Log().contains(QString::fromUtf8("Nie udało się przygotować słownika")));
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_FALSE(fs::exists(Target().string() + ".part"));
}

INSTANTIATE_TEST_SUITE_P(GameList, FailedListTest,
                         testing::Values("exit 1", "printf 'root:x:0:0:root:/root:/bin/bash\\n' > \"$last\"",
                                         "head -c 300000 /dev/urandom > \"$last\""));

}  // namespace
}  // namespace kem
