// Start-up in an empty folder, the menu it shows, and the settings written at exit.
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/process_signals.h"
#include "program_fixture.h"
#include "screen/form_rules.h"
#include "session/user_options.h"
#include "settings/settings_defaults.h"
#include "widgets/flat_colors.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

using StartUpTest = test::ProgramFixture;

// Reads the entries by index in display order, so comparing the result checks their order as well
// as their texts. A combo box without entries gives an empty list.
QStringList Items(const QComboBox& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
  return items;
}

// The captions are the windows' own, with nothing of the program's name after them,
// and Qt's own dialogs and the opened lists share the program's colours.
TEST_F(StartUpTest, EveryWindowHasItsOwnCaptionAndOneLook) {
  Start();
  // InputBox is passed as a plain pointer inside PlayersList, while the others come out of their
  // owners with get(). The common base QWidget* lets one loop check windows of different classes.
  const std::pair<QWidget*, const char*> captions[] = {
      {windows.Menu.get(), "Kem - program do gry w Tarnifo"},
      {windows.Game.get(), "Kem - program do gry w Tarnifo"},
      {windows.About.get(), "O programie"},
      {windows.Options.get(), "Opcje"},
      {windows.End.get(), "Koniec gry"},
      {windows.Blank.get(), "Określ blanka"},
      {windows.PlayersList.get(), "Lista graczy"},
      {windows.PlayersList->InputBox, "Dodaj gracza"},
      {windows.Rules.get(), "Zasady gry"},
  };
  for (const auto& [window, caption] : captions) {
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(caption));
  }
  // On some platforms Qt appends the application's display name to the title it shows, and
  // windowTitle() does not include that addition. The loop above would therefore miss a doubled
  // name, so the display name is checked by itself.
  EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains("Tarnifo"));

  // The expected colours are taken from the loaded settings, not written as numbers, so the checks
  // follow a change of the defaults.
  const TGameSettings& settings = program.Session.Store.Settings;
  const QPalette palette = QApplication::palette();
  EXPECT_EQ(palette.color(QPalette::Window), WindowsColor(settings.ColorBack));
  EXPECT_EQ(palette.color(QPalette::Base), WindowsColor(settings.ColorField));
  EXPECT_EQ(palette.color(QPalette::Button), WindowsColor(settings.ColorButton));
  EXPECT_EQ(QApplication::style()->name(), "fusion");
  // The opened part of a combo box is a separate view with a palette of its own, which can differ
  // from the application's. Its selection is drawn in the button colour.
  const QPalette list = windows.Menu->Opt_CPULevel->view()->palette();
  EXPECT_EQ(list.color(QPalette::Base), WindowsColor(settings.ColorField));
  EXPECT_EQ(list.color(QPalette::Highlight), WindowsColor(settings.ColorButton));
}

TEST_F(StartUpTest, FirstStartShowsTheDefaultsAndExitWritesKemDat) {
  Start();
  TFormMenu2& menu = *windows.Menu;
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(menu.windowTitle(), "Kem - program do gry w Tarnifo");
  EXPECT_EQ(windows.Game->windowTitle(), "Kem - program do gry w Tarnifo");
  EXPECT_EQ(menu.size(), QSize(504, 277));
  EXPECT_EQ(Items(*menu.Opt_PlayerController[0]), QStringList({"Brak", "Komputer", "Gracz"}));
  const QString seats[] = {"Gracz", "Komputer", "Brak", "Brak"};
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(menu.Opt_PlayerController[seat]->currentText(), seats[seat]) << seat;
  }
  EXPECT_EQ(menu.Opt_TimeForMove->currentText(), "2.0 min");
  EXPECT_EQ(menu.Opt_TimeForGame->currentText(), "15 min");
  EXPECT_EQ(menu.Opt_CPULevel->currentText(), QString::fromUtf8("3 - Średni"));
  EXPECT_EQ(menu.Opt_Dictionary->text(), "slowa-win.txt");
  EXPECT_EQ(menu.InfoGame->text(), "Gra lokalna");
  EXPECT_EQ(menu.Bt_Network->text(), QString::fromUtf8("Sieć..."));
  // The element type is spelled out because the windows are of different classes, and a bare
  // braced list of their pointers has no common type to deduce.
  for (QWidget* hidden : std::initializer_list<QWidget*>{
           windows.Game.get(), windows.About.get(), windows.Options.get(), windows.End.get(),
           windows.Blank.get(), windows.PlayersList.get()}) {
    EXPECT_FALSE(hidden->isVisible());
  }
  // Start-up itself must not write the settings; the file found after the click below is therefore
  // the work of the exit.
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("kem.dat")));

  QTest::mouseClick(menu.Bt_Exit, Qt::LeftButton);
  EXPECT_EQ(ended, 1);
  // QFileInfo gives size 0 for a file that does not exist, so this one check covers both that the
  // file was written and that it has its full length.
  EXPECT_EQ(QFileInfo(folder.filePath("kem.dat")).size(), 618);
  EXPECT_TRUE(shown.empty());
}

// An installed program's folder cannot be written (root writes anywhere, so here it is
// a folder that is not there): the settings live in the config folder instead.
TEST_F(StartUpTest, SettingsGoToTheConfigFolderWhereTheProgramsFolderCannotBeWritten) {
  program.Session.Folders.Config = folder.filePath("config/kem").toStdString();
  // Ends with a slash as Folder() does, since file names are appended to such strings directly.
  const std::string installed = folder.filePath("usr/bin/").toStdString();
  ASSERT_TRUE(StartUp(program, windows, installed));
  // Entry 10 is the unlimited time. It differs from the default "2.0 min", so finding it after the
  // second start shows that the settings were read back and not just defaulted.
  windows.Menu->Opt_TimeForMove->setCurrentIndex(10);
  windows.Menu->RefreshMenu();
  windows.Menu->Bt_ExitClick();
  EXPECT_EQ(QFileInfo(folder.filePath("config/kem/kem.dat")).size(), 618);

  // A second program in the same process stands for the next start. It gets the same folders, and
  // an EndApplication that does nothing. The windows are declared after it, so they are destroyed
  // before the program they were started with.
  TProgram again;
  again.Boxes = program.Boxes;
  again.EndApplication = [] {};
  again.Session.Folders = program.Session.Folders;
  TWindows windowsAgain;
  ASSERT_TRUE(StartUp(again, windowsAgain, installed));
  EXPECT_EQ(windowsAgain.Menu->Opt_TimeForMove->currentText(), "Nieograniczony");
}

TEST_F(StartUpTest, ClosingTheMenuActsAsExitAndSavesOnce) {
  Start();
  windows.Menu->close();
  // close() has already gone through the exit, so this is a second request to end; if it were
  // acted on again, ended would be 2.
  windows.Menu->Bt_ExitClick();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(QFileInfo(folder.filePath("kem.dat")).size(), 618);
}

TEST_F(StartUpTest, TheMenuKeepsWhatTheUserChoseAndTheNextStartShowsIt) {
  Start();
  windows.Menu->Opt_TimeForMove->setCurrentIndex(10);
  windows.Menu->Opt_Dictionary->setText("inny.txt");  // each change refreshes the menu
  // The setting holds a time value with its own constant for "unlimited", not the position 10 in
  // the list.
  EXPECT_EQ(program.Session.Store.Settings.TimeForMove, kTimeForMoveUnlimited);
  EXPECT_EQ(program.Session.Store.Settings.Dictionary.Get(), "inny.txt");
  windows.Menu->Bt_ExitClick();

  TProgram again;
  again.Boxes = program.Boxes;
  again.EndApplication = [] {};
  TWindows windowsAgain;
  ASSERT_TRUE(StartUp(again, windowsAgain, Folder()));
  EXPECT_EQ(windowsAgain.Menu->Opt_TimeForMove->currentText(), "Nieograniczony");
  EXPECT_EQ(windowsAgain.Menu->Opt_Dictionary->text(), "inny.txt");
}

// Levels 6 and 7 are kept as 4 in "kem.dat" (where 4 is level 5) and as the level of
// our own options file, which brings them back at the next start.
TEST_F(StartUpTest, LevelsSixAndSevenAreFourInKemDatAndComeBackFromTheOptionsFile) {
  Start();
  ASSERT_EQ(windows.Menu->Opt_CPULevel->count(), 7);
  EXPECT_EQ(windows.Menu->Opt_CPULevel->itemText(6), "7 - Arcymistrz");
  const auto startAgain = [this](TProgram& again, TWindows& windowsAgain) {
    again.Boxes = program.Boxes;
    again.EndApplication = [] {};
    again.Session.Folders = program.Session.Folders;
    return StartUp(again, windowsAgain, Folder());
  };
  // The list counts from 0, so level N stands at index N - 1: index 6 is level 7, and the options
  // file must then hold 6 + 1 = 7. The second pick starts from the saved level 7 and has to
  // replace it with 6.
  const struct {
    int index;
    std::uint8_t level;
  } picks[] = {{6, kLevelSeven}, {5, kLevelSix}};
  for (const auto& pick : picks) {
    TProgram again;
    TWindows windowsAgain;
    ASSERT_TRUE(startAgain(again, windowsAgain));
    windowsAgain.Menu->Opt_CPULevel->setCurrentIndex(pick.index);
    windowsAgain.Menu->RefreshMenu();
    EXPECT_EQ(again.Session.Store.Settings.CPULevel, pick.level);
    windowsAgain.Menu->Bt_ExitClick();
    QFile file(folder.filePath("kem.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Byte 545 holds the level, well inside the 618 bytes of the file. It reads 4 for both picks,
    // so "kem.dat" alone cannot tell levels 5, 6 and 7 apart.
    EXPECT_EQ(file.readAll().at(545), 4);
    EXPECT_EQ(LoadUserOptions(program.Session.Folders.Config).LevelAboveFive, pick.index + 1);
  }

  // "kem.dat" still holds 4 from the loop above, and these starts are not followed by an exit
  // click; what differs between the cases is the options file. With 0 there, the 4 is shown as it
  // stands, as level 5.
  const struct {
    int levelAboveFive;
    const char* shown;
  } cases[] = {{6, "6 - Mistrz"}, {7, "7 - Arcymistrz"}, {0, "5 - Najwyższy"}};
  for (const auto& c : cases) {
    // Loaded, changed and saved back, so that the other options keep their values.
    TUserOptions options = LoadUserOptions(program.Session.Folders.Config);
    options.LevelAboveFive = c.levelAboveFive;
    ASSERT_TRUE(SaveUserOptions(program.Session.Folders.Config, options));
    TProgram again;
    TWindows windowsAgain;
    ASSERT_TRUE(startAgain(again, windowsAgain));
    EXPECT_EQ(windowsAgain.Menu->Opt_CPULevel->currentText(), QString::fromUtf8(c.shown));
  }
}

// An options file written before level 7 holds only whether level 6 was chosen; a
// level written now is read back, and the old key still tells those programs level 6.
TEST(UserOptionsLevel, TheOldKeyReadsAsLevelSixAndTheLevelComesBack) {
  QTemporaryDir config;
  const std::filesystem::path folder = config.path().toStdString();
  const QString ini = config.filePath("opcje.ini");
  // This loop has to come before the first SaveUserOptions, while the file holds the old key
  // alone. The temporary QSettings writes its change to the file when it is destroyed at the end
  // of the statement, so the load on the next line finds it.
  for (const bool six : {true, false}) {
    QSettings(ini, QSettings::IniFormat).setValue("gra/poziom_6", six);
    EXPECT_EQ(LoadUserOptions(folder).LevelAboveFive, six ? 6 : 0);
  }
  for (const int level : {7, 6, 0}) {
    TUserOptions options;
    options.LevelAboveFive = level;
    ASSERT_TRUE(SaveUserOptions(folder, options));
    EXPECT_EQ(LoadUserOptions(folder).LevelAboveFive, level);
    // The old key is true for level 6 alone: saving 7 leaves it false, just as saving 0 does.
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("gra/poziom_6").toBool(), level == 6) << level;
  }
  // A level out of range counts as none and is not cut down to 7. The last pass above saved 0 and
  // left the old key false, so the 0 cannot be mistaken for a fallback to level 6.
  QSettings(ini, QSettings::IniFormat).setValue("gra/poziom", 9);
  EXPECT_EQ(LoadUserOptions(folder).LevelAboveFive, 0);
}

TEST_F(StartUpTest, ChatLineEchoesLocallyAndIgnoresAnEmptyLine) {
  Start();
  TFormMenu2& menu = *windows.Menu;
  // Even an empty text document has one block, so the count is compared with its earlier value and
  // not with 0.
  const int before = menu.Messages->blockCount();
  QTest::keyClick(menu.MessageText, Qt::Key_Return);
  EXPECT_EQ(menu.Messages->blockCount(), before);
  // The tags must come out as typed. If the line were inserted as HTML, the block would read just
  // "Cześć" and the comparisons below would fail.
  menu.MessageText->setText(QString::fromUtf8("<b>Cześć</b>"));
  QTest::keyClick(menu.MessageText, Qt::Key_Return);
  EXPECT_TRUE(menu.MessageText->text().isEmpty());
  EXPECT_EQ(menu.Messages->document()->lastBlock().text(), QString::fromUtf8("<b>Cześć</b>"));
  EXPECT_EQ(windows.Game->Messages->document()->lastBlock().text(),
            QString::fromUtf8("<b>Cześć</b>"));
}

TEST_F(StartUpTest, OptionsAndAboutDisableTheMenuUntilTheyClose) {
  Start();
  TFormMenu2& menu = *windows.Menu;
  QTest::mouseClick(menu.Bt_Options, Qt::LeftButton);
  EXPECT_FALSE(menu.isEnabled());
  EXPECT_TRUE(windows.Options->isVisible());
  QTest::mouseClick(windows.Options->Bt_PlayersList, Qt::LeftButton);
  EXPECT_FALSE(windows.Options->isEnabled());
  EXPECT_EQ(windows.PlayersList->PlayersList->count(), 1);
  // Closed as from the title bar, not by a button of its own, so giving control back to the opener
  // has to be tied to the closing of the window. The same holds for About below.
  windows.PlayersList->close();
  EXPECT_TRUE(windows.Options->isEnabled());
  QTest::mouseClick(windows.Options->Bt_Cancel, Qt::LeftButton);
  EXPECT_TRUE(menu.isEnabled());
  EXPECT_FALSE(windows.Options->isVisible());

  QTest::mouseClick(menu.Bt_About, Qt::LeftButton);
  EXPECT_FALSE(menu.isEnabled());
  windows.About->close();
  EXPECT_TRUE(menu.isEnabled());
}

// No dictionary is written to the folder here, unlike in the tests that play a game, so the
// default "slowa-win.txt" is not found.
TEST_F(StartUpTest, AMissingDictionaryIsToldAndNoGameStarts) {
  Start();
  QTest::mouseClick(windows.Menu->Bt_Start, Qt::LeftButton);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], QString::fromUtf8("Nie można znaleźć pliku słownika"));
  EXPECT_FALSE(windows.Game->isVisible());
  EXPECT_TRUE(windows.Menu->isVisible());
}

// Under "ulimit -f 0" the save at shutdown fails like any other write: the program
// ends normally and leaves no file behind. Without the signal ignored it is killed.
TEST_F(StartUpTest, ShutdownUnderAFileSizeLimitFailsTheSaveInsteadOfDying) {
  Start();
  // The pass without the signal ignored shows that the limit really strikes during the save;
  // otherwise the first pass could succeed without a write being tried. It comes second because a
  // killed child may leave a file behind, which would upset the check for an empty folder.
  for (const bool ignored : {true, false}) {
    // The limit and the signal setting belong to a process, so they are changed in a child and the
    // test program keeps its own. The second child starts from the parent's unchanged state.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (ignored) IgnoreFileSizeSignal();
      // The first number is the soft limit, the one enforced: with 0, writing even one byte to a
      // file raises SIGXFSZ, or fails with EFBIG when the signal is ignored.
      const rlimit none{0, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &none);
      // A failed save must still end the program once. The result travels in the exit status,
      // since a failed expectation in the child would not reach the parent. Leaving by _exit skips
      // destructors and exit handlers, so the child's copy of the temporary folder object does not
      // delete the folder the parent still uses.
      Shutdown(program, windows);
      ::_exit(ended == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (ignored) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      // Hidden files are listed too, so a leftover temporary file with a dot name would also be
      // noticed.
      EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    }
  }
}

}  // namespace
}  // namespace kem
