// The first start of an installed program: the game list made in the data folder by
// kem-tool behind a progress window, and the starts where nothing is to be made.
#include <QProgressDialog>
#include <filesystem>

#include "app/game_list_maker.h"
#include "dictionary/game_list_sources.h"
#include "program_fixture.h"
#include "settings/settings_defaults.h"

namespace kem {
namespace {

namespace fs = std::filesystem;

// Runs the program in a folder of the test's own and checks when the word list is made, what it
// holds and what a failure leaves behind. The fixture lays out the sources before Start(), so a
// test can still replace kem-tool or another piece first. Tests on the whole program follow the
// work through the menu's log and progress dialog. The plain TEST cases open no window: they ask
// GameListToMake for a job and look at its paths, or at its absence.
class GameListTest : public test::ProgramFixture {
 protected:
  GameListTest() {
    program.Session.Folders.Data = Root() / "data" / "kem";
    program.Session.WordListSource = Root() / "polish";
    program.Session.MorphDictionary = Root() / "brak.jar";
    // Unsorted on purpose, with a capitalised twin of one word and a word holding a digit: the
    // finished list must be in order, have żaba once and leave ab1 out.
    std::ofstream(program.Session.WordListSource) << "pies\nkot\nŻaba\nżaba\nab1\n";
    // Being a link, it can be removed and replaced by a script without touching the real tool.
    fs::create_symlink(KEM_TOOL, Root() / "kem-tool");
  }

  fs::path Root() const { return fs::path(Folder()); }
  fs::path Target() const { return program.Session.Folders.Data / "slowa-win.txt"; }
  QString Log() const { return windows.Menu->Messages->toPlainText(); }

  // Looked up afresh on each call, so nullptr also tells that the dialog has gone.
  QProgressDialog* Progress() const { return windows.Menu->findChild<QProgressDialog*>(); }

  // True for either outcome, so it says only that the work ended; callers still check the log or
  // the files to learn which way.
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
  // \xBF is ż in Windows-1250. The literal is split because a, b and a are hex digits too and
  // would be read as part of the escape.
  EXPECT_EQ(list, "kot\npies\n\xBF" "aba\n");
  EXPECT_FALSE(fs::exists(Target().string() + ".part"));
  EXPECT_FALSE(GameListToMake(program).has_value()) << "made from today's sources";
  // Waited for rather than checked at once, as the log line may come before the dialog is
  // destroyed.
  EXPECT_TRUE(WaitFor([this] { return Progress() == nullptr; }));

  ChooseSeats({2, 1, 0, 0});
  QTest::mouseClick(windows.Menu->Bt_Start, Qt::LeftButton);
  EXPECT_TRUE(windows.Game->isVisible());
  // The game must load the very file just made, not some other list of that name.
  EXPECT_EQ(program.Session.Words->LoadedDictionary, Target().string());
}

// A program in a folder of its own with everything a list is made from.
struct TInstalledScene {
  // Sets by hand what GameListToMake is asked about, with no windows. As it stands the scene calls
  // for a list to be made, and each test then changes it from there.
  TInstalledScene() {
    program.Session.ExeFolder = dir.path().toStdString() + "/";
    program.Session.Folders.Data = Root() / "data" / "kem";
    program.Session.WordListSource = Root() / "polish";
    program.Session.MorphDictionary = Root() / "brak.jar";
    // The folder itself is not created, so there is no package's list until a case puts one in.
    program.Session.SystemListFolder = Root() / "var";
    program.Session.Store.DefaultSettings = MakeDefaultSettings();
    program.Session.Store.Settings = program.Session.Store.DefaultSettings;
    std::ofstream(program.Session.WordListSource) << "kot\n";
    fs::create_symlink(KEM_TOOL, Root() / "kem-tool");
  }
  fs::path Root() const { return fs::path(dir.path().toStdString()); }

  // Declared before the program so that it is destroyed after it: the folder outlives whatever
  // uses it.
  QTemporaryDir dir;
  TProgram program;
};

TEST(GameList, NothingIsMadeWhereAListIsFoundOrCannotBeMade) {
  using TArrange = std::function<void(TInstalledScene&)>;
  // Each case changes one thing in a fresh scene, and the name is printed when its check fails.
  const std::pair<const char*, TArrange> cases[] = {
      {"a list beside the program", [](TInstalledScene& s) { std::ofstream(s.Root() / "slowa-win.txt") << "kot\n"; }},
      {"a list in the data folder made from today's sources",
       [](TInstalledScene& s) {
         // The job's own Sources text is written as the record beside the list, which makes the
         // list count as up to date.
         const auto job = GameListToMake(s.program);
         fs::create_directories(s.program.Session.Folders.Data);
         std::ofstream(s.program.Session.Folders.Data / "slowa-win.txt") << "kot\n";
         std::ofstream(GameListSourcesFile(job->Target)) << job->Sources;
       }},
      {"the package's list",
       [](TInstalledScene& s) {
         fs::create_directories(s.Root() / "var");
         std::ofstream(s.Root() / "var" / "slowa-win.txt") << "kot\n";
       }},
      {"no system list", [](TInstalledScene& s) { s.program.Session.WordListSource = s.Root() / "brak"; }},
      {"no kem-tool", [](TInstalledScene& s) { fs::remove(s.Root() / "kem-tool"); }},
      {"no data folder", [](TInstalledScene& s) { s.program.Session.Folders.Data.clear(); }},
      {"another dictionary", [](TInstalledScene& s) { s.program.Session.Store.Settings.Dictionary.Set("inny.txt"); }},
  };
  // The control: an untouched scene does give a job, so an empty answer in the cases below comes
  // from their one change.
  TInstalledScene plain;
  const auto job = GameListToMake(plain.program);
  ASSERT_TRUE(job.has_value());
  EXPECT_EQ(job->Target, plain.program.Session.Folders.Data / "slowa-win.txt");
  EXPECT_TRUE(job->Morph.empty());
  // The content does not matter here: once a file stands at that path, the job names it as Morph.
  std::ofstream(plain.program.Session.MorphDictionary) << "jar";
  EXPECT_EQ(GameListToMake(plain.program)->Morph, plain.program.Session.MorphDictionary);
  for (const auto& [name, arrange] : cases) {
    TInstalledScene scene;
    arrange(scene);
    EXPECT_FALSE(GameListToMake(scene.program).has_value()) << name;
  }
}

// A list made before the morphological dictionary came, or before its record was
// kept, is made again; one whose sources stay is not.
TEST(GameList, AListIsMadeAgainWhenItsSourcesChange) {
  TInstalledScene scene;
  const fs::path list = scene.program.Session.Folders.Data / "slowa-win.txt";
  fs::create_directories(list.parent_path());
  std::ofstream(list) << "kot\n";
  // The list is there but has no record of its sources, so it is treated as out of date.
  const auto unrecorded = GameListToMake(scene.program);
  ASSERT_TRUE(unrecorded.has_value());
  std::ofstream(GameListSourcesFile(list)) << unrecorded->Sources;
  EXPECT_FALSE(GameListToMake(scene.program).has_value());
  // The record on disk was written without the dictionary, so it no longer matches and the job
  // comes back, now with Morph set.
  std::ofstream(scene.program.Session.MorphDictionary) << "jar";
  const auto withDictionary = GameListToMake(scene.program);
  ASSERT_TRUE(withDictionary.has_value());
  EXPECT_EQ(withDictionary->Morph, scene.program.Session.MorphDictionary);
}

// kem-tool failing, or ending well after writing something that is no word list.
class FailedListTest : public GameListTest, public testing::WithParamInterface<const char*> {};

// Two of the three scripts end with success, so the exit code alone cannot decide: what was
// written has to be checked before it becomes the list.
TEST_P(FailedListTest, LeavesNoListAndSaysSo) {
  // The link has to go first; opening it for writing would follow it and overwrite the real tool.
  fs::remove(Root() / "kem-tool");
  // The empty loop over the arguments leaves the last one in $last, which the scripts use as the
  // file to write.
  std::ofstream(Root() / "kem-tool") << "#!/bin/sh\nfor last; do :; done\n" << GetParam() << "\n";
  fs::permissions(Root() / "kem-tool", fs::perms::owner_all);
  Start();
  ASSERT_TRUE(Finished());
  EXPECT_TRUE(Log().contains(QString::fromUtf8("Nie udało się przygotować słownika")));
  ASSERT_EQ(asked.size(), 1u);  // "Nie" to trying again
  EXPECT_EQ(asked[0].Text, QString::fromUtf8("Nie udało się przygotować słownika. Spróbować ponownie?"));
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_FALSE(fs::exists(Target().string() + ".part"));
}

// A game opened at the start (the one cut off, or a file given) waits for the list;
// a list that could not be made is tried again when the player asks.
TEST_F(GameListTest, TheGameOpenedAtTheStartWaitsForTheListTriedAgainAfterAFailure) {
  fs::remove(Root() / "kem-tool");
  std::ofstream(Root() / "kem-tool") << "#!/bin/sh\nexit 1\n";
  fs::permissions(Root() / "kem-tool", fs::perms::owner_all);
  // Repairs the tool while answering yes, so the first try fails and the second, with the real
  // kem-tool, succeeds.
  program.Boxes.AskYesNo = [this](QWidget*, const QString&, const QString& text) {
    asked.push_back({"", text});
    fs::remove(Root() / "kem-tool");
    fs::create_symlink(KEM_TOOL, Root() / "kem-tool");
    return true;
  };
  int opened = 0;
  // Noted inside the callback, since a check made afterwards could not tell whether the list was
  // there when the game opened.
  bool listThere = false;
  ASSERT_TRUE(StartUp(program, windows, Folder(), [&] {
    ++opened;
    listThere = fs::exists(Target());
  }));
  EXPECT_EQ(opened, 0) << "not before the list is made";
  ASSERT_TRUE(WaitFor([&] { return opened > 0; }));
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(listThere);
  // Two tries at the list, yet the game is opened once.
  EXPECT_EQ(opened, 1);
}

INSTANTIATE_TEST_SUITE_P(GameList, FailedListTest,
                         testing::Values("exit 1", "printf 'root:x:0:0:root:/root:/bin/bash\\n' > \"$last\"",
                                         "head -c 300000 /dev/urandom > \"$last\""));

}  // namespace
}  // namespace kem
