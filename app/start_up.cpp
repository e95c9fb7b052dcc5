#include "app/start_up.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

#include "app/game_list_maker.h"
#include "app/menu_commands.h"
#include "app/open_saved_game.h"
#include "app/program.h"
#include "menu/form_menu2.h"
#include "net/form_connection.h"
#include "screen/form_analysis.h"
#include "screen/form_blank.h"
#include "screen/form_end.h"
#include "screen/form_game.h"
#include "screen/form_rules.h"
#include "settings/form_about.h"
#include "settings/form_options.h"
#include "settings/form_players_list.h"
#include "settings/settings_file.h"

namespace kem {
namespace {

// Beside the program in a build tree; where the package keeps its documents when installed.
QString ReadmePath(const std::string& exeFolder) {
  const QString folder = QString::fromStdString(exeFolder);
  if (QFileInfo::exists(folder + "README.md")) return folder + "README.md";
  return QDir::cleanPath(folder + "../share/doc/kem/README.md");
}

void CreateWindows(TProgram& program, TWindows& windows) {
  windows.Menu = std::make_unique<TFormMenu2>(program, windows);
  windows.Game = std::make_unique<TFormGame>(program, windows);
  windows.About = std::make_unique<TFormAbout>(
      windows.Menu.get(), ReadmePath(program.ExeFolder));
  windows.Options = std::make_unique<TFormOptions>(program, windows);
  windows.End = std::make_unique<TFormEnd>(program, windows);
  windows.Blank = std::make_unique<TFormBlank>(program, windows);
  windows.PlayersList = std::make_unique<TFormPlayersList>(program, windows);
  windows.Connection = std::make_unique<TFormConnection>(program.Session, windows.Menu.get());
  QObject::connect(windows.Connection.get(), &QDialog::finished, windows.Menu.get(),
                   &TFormMenu2::RefreshMenu);
  QObject::connect(windows.Connection.get(), &TFormConnection::Connected, windows.Menu.get(),
                   &TFormMenu2::RememberConnection);
  windows.Rules = std::make_unique<TFormRules>();
  AttachRulesKey(*windows.Menu, *windows.Rules);
  AttachRulesKey(*windows.Game, *windows.Rules);
  windows.Analysis = std::make_unique<TFormAnalysis>();
}

void InstallErrorHandler(TFormMenu2& menu) {
  if (auto* application = dynamic_cast<TApplication*>(QCoreApplication::instance())) {
    application->UnexpectedError = [&menu](const QString& text) { menu.UnexpectedError(text); };
  }
}

void ApplySettings(TProgram& program, TWindows& windows) {
  EstablishSettings(program.SettingsFolder, program.Store);
  program.Options = LoadUserOptions(program.Folders.Config);
  windows.Options->FormShow();
  windows.Options->Bt_OKClick();
  windows.Menu->RefreshMenu();
}

}  // namespace

TWindows::TWindows() = default;
TWindows::~TWindows() = default;

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    if (UnexpectedError) UnexpectedError(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    if (UnexpectedError) UnexpectedError(QString::fromUtf8("Nieoczekiwany błąd"));
  }
  return false;
}

bool InstallQtPolish(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Polish), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return app.installTranslator(translator);
}

bool StartUp(TProgram& program, TWindows& windows, const std::string& exeFolder) {
  try {
    program.ExeFolder = exeFolder;
    program.SettingsFolder = SettingsFolder(exeFolder, program.Folders);
    CreateWindows(program, windows);
    InstallErrorHandler(*windows.Menu);
    program.Log.Attach(*windows.Menu->Messages);
    program.Log.Attach(*windows.Game->Messages);
    windows.Menu->setWindowTitle(kApplicationTitle);
    windows.Game->setWindowTitle(kApplicationTitle);
    windows.Menu->OpenDialog->selectFile("slowa-win.txt");
    program.Words = std::make_shared<const TWordStore>();
    ApplySettings(program, windows);
    InstallGameFileMenu(program, windows);
    InstallMenuCommands(program, windows);
    windows.Menu->show();
    if (const auto job = GameListToMake(program)) MakeGameList(program, windows.Menu.get(), *job);
    return true;
  } catch (const std::exception& error) {
    program.Boxes.Show(nullptr, QString::fromLocal8Bit(error.what()));
    return false;
  }
}

void Shutdown(TProgram& program, TWindows&) {
  try {
    program.Words = std::make_shared<const TWordStore>();
    SaveSettings(program.SettingsFolder, program.Store);
  } catch (const std::exception&) {
    // The program ends all the same.
  }
  if (program.EndApplication) program.EndApplication();
}

}  // namespace kem
