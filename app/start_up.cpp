/*
 * Brings the program up and takes it down. StartUp settles the folders, makes the windows, links
 * their signals, sets the error handler and the logs, and only then applies the settings, which
 * pass through the options window and so need the windows and links in place. The menu is shown
 * after that and the game list prepared last. Shutdown, reached from the menu's exit signal,
 * writes back what ApplySettings read. TApplication keeps exceptions thrown in event handlers from
 * passing through Qt's event loop.
 */
#include "app/start_up.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

#include "app/game_list_maker.h"
#include "app/game_statistics.h"
#include "app/menu_commands.h"
#include "app/open_saved_game.h"
#include "app/program.h"
#include "app/program_watcher.h"
#include "app/returning_players.h"
#include "menu/form_about.h"
#include "menu/form_menu2.h"
#include "menu/form_options.h"
#include "menu/form_players_list.h"
#include "screen/form_analysis.h"
#include "screen/form_blank.h"
#include "screen/form_end.h"
#include "screen/form_game.h"
#include "screen/form_rules.h"
#include "settings/settings_file.h"

namespace kem {
namespace {

// Beside the program in a build tree; where the package keeps its documents when installed.
QString ReadmePath(const std::string& exeFolder) {
  const QString folder = QString::fromStdString(exeFolder);
  // `exeFolder` must end with a slash, as names are appended directly: "/usr/bin/" gives
  // "/usr/bin/../share/doc/kem/README.md", which cleanPath turns into
  // "/usr/share/doc/kem/README.md".
  if (QFileInfo::exists(folder + "README.md")) return folder + "README.md";
  return QDir::cleanPath(folder + "../share/doc/kem/README.md");
}

// The windows watch the session in the order they are made: the program's watcher
// first, the game window before the menu (it shows before the menu hides).
void CreateWindows(TProgram& program, TWindows& windows) {
  TGameSession& session = program.Session;
  windows.Watcher = std::make_unique<TProgramWatcher>(program, windows);
  windows.Rules = std::make_unique<TFormRules>();
  windows.Analysis = std::make_unique<TFormAnalysis>();
  windows.Game = std::make_unique<TFormGame>(session, program.Boxes, program.Images);
  windows.Menu = std::make_unique<TFormMenu2>(session, program.Boxes);
  windows.About = std::make_unique<TFormAbout>(windows.Menu.get(), ReadmePath(session.ExeFolder));
  windows.PlayersList = std::make_unique<TFormPlayersList>(session.Store, program.Boxes);
  windows.Options = std::make_unique<TFormOptions>(session, program.Images, program.Boxes, *windows.PlayersList);
  windows.End = std::make_unique<TFormEnd>(session, program.Boxes, *windows.Game, *windows.Analysis);
  windows.Blank = std::make_unique<TFormBlank>(session, program.Images, *windows.Game);
  const std::filesystem::path& data = session.Folders.Data;
  // With no data folder the empty path is passed on as it is, so no database path is built from
  // it.
  windows.Statistics = std::make_unique<TGameStatistics>(session, data.empty() ? data : GameDatabasePath(data));
  AttachRulesKey(*windows.Menu, *windows.Rules);
  AttachRulesKey(*windows.Game, *windows.Rules);
}

// The windows ask for each other through the program.
void ConnectWindows(TProgram& program, TWindows& windows) {
  TFormMenu2* menu = windows.Menu.get();
  TFormGame* game = windows.Game.get();
  TFormOptions* options = windows.Options.get();
  QObject::connect(menu, &TFormMenu2::OptionsAsked, options, &TFormOptions::Open);
  QObject::connect(game, &TFormGame::OptionsAsked, options, &TFormOptions::Open);
  QObject::connect(menu, &TFormMenu2::AboutAsked, windows.About.get(), &QWidget::show);
  QObject::connect(menu, &TFormMenu2::ExitAsked, menu, [&program, &windows] { Shutdown(program, windows); });
  QObject::connect(options, &TFormOptions::Applied, options,
                   [&program, &windows](bool graphicsChanged) { ApplyLook(program, windows, graphicsChanged); });
  // The options can be opened from the menu or from the game, so the window to enable again is
  // told by whether the menu is visible.
  QObject::connect(options, &TFormOptions::Closed, options, [menu, game] {
    if (menu->isVisible()) {
      menu->RefreshMenu();
      menu->setEnabled(true);
    } else {
      game->setEnabled(true);
    }
  });
}

void InstallErrorHandler(TFormMenu2& menu) {
  // Under a plain QApplication the cast gives null and nothing is installed. The handler keeps a
  // reference to the menu, so it may run only while the menu exists.
  if (auto* application = dynamic_cast<TApplication*>(QCoreApplication::instance())) {
    application->UnexpectedError = [&menu](const QString& text) { menu.UnexpectedError(text); };
  }
}

void ApplySettings(TProgram& program, TWindows& windows) {
  EstablishSettings(program.Session.SettingsFolder, program.Session.Store);
  program.Session.Options = LoadUserOptions(program.Session.Folders.Config);
  TGameSettings& settings = program.Session.Store.Settings;
  // Needs both loads above: the level is put together from the settings and from LevelAboveFive,
  // which is kept apart in the user options. Shutdown splits it again.
  settings.CPULevel = ChosenLevel(settings.CPULevel, program.Session.Options.LevelAboveFive);
  // The settings take effect as if the user had opened the options and pressed OK; an Applied
  // signal sent here reaches ApplyLook because ConnectWindows has already run.
  windows.Options->FormShow();
  windows.Options->Bt_OKClick();
  windows.Menu->RefreshMenu();
}

}  // namespace

// Defined here, where the window classes are complete; the header only declares them, and
// unique_ptr cannot destroy an incomplete type.
TWindows::TWindows() = default;
TWindows::~TWindows() = default;

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    // The handler is empty until InstallErrorHandler has run, and calling an empty std::function
    // would itself throw.
    if (UnexpectedError) UnexpectedError(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    if (UnexpectedError) UnexpectedError(QString::fromUtf8("Nieoczekiwany błąd"));
  }
  return false;
}

bool InstallQtPolish(QApplication& app) {
  // The application owns the translator, which must stay alive as long as it is installed; when
  // loading fails it is deleted at once.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Polish), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return app.installTranslator(translator);
}

bool StartUp(TProgram& program, TWindows& windows, const std::string& exeFolder, std::function<void()> ready) {
  try {
    // Set before CreateWindows, which builds the readme's path from it.
    program.Session.ExeFolder = exeFolder;
    program.Session.SettingsFolder = SettingsFolder(exeFolder, program.Session.Folders);
    CreateWindows(program, windows);
    ConnectWindows(program, windows);
    InstallErrorHandler(*windows.Menu);
    program.Log.Attach(*windows.Menu->Messages);
    program.Log.Attach(*windows.Game->Messages);
    windows.Menu->setWindowTitle(kApplicationTitle);
    windows.Game->setWindowTitle(kApplicationTitle);
    windows.Menu->OpenDialog->selectFile("slowa-win.txt");
    ApplySettings(program, windows);
    InstallGameFileMenu(program, windows);
    InstallMenuCommands(program, windows);
    AskAboutReturningPlayers(program, windows);
    windows.Menu->show();
    PrepareGameList(program, windows.Menu.get(), std::move(ready));
    return true;
  } catch (const std::exception& error) {
    // No owner window, since the failure may have come before any window was made.
    program.Boxes.Show(nullptr, QString::fromLocal8Bit(error.what()));
    return false;
  }
}

void Shutdown(TProgram& program, TWindows&) {
  try {
    // Swaps in an empty store; the old dictionary is freed once no one else shares it.
    program.Session.Words = std::make_shared<const TWordStore>();
    SaveSettings(program.Session.SettingsFolder, program.Session.Store);
    program.Session.Options.LevelAboveFive = LevelAboveFive(program.Session.Store.Settings.CPULevel);
    SaveUserOptions(program.Session.Folders.Config, program.Session.Options);
  } catch (const std::exception&) {
    // The program ends all the same.
  }
  // Outside the try block, so a failed save does not keep the program from ending.
  if (program.EndApplication) program.EndApplication();
}

}  // namespace kem
