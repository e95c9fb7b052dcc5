#include "app/menu_commands.h"

#include <QAction>
#include <QTemporaryFile>
#include <functional>

#include "app/open_saved_game.h"
#include "app/program.h"
#include "menu/form_menu2.h"
#include "savegame/game_file.h"
#include "screen/form_analysis.h"
#include "screen/form_game.h"
#include "screen/form_statistics.h"
#include "screen/form_word_check.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

const char kWordCheckCaption[] = "Sprawd\x9F s\xB3owo...";
const char kAnalysisCaption[] = "Analiza zapisanej gry...";
const char kStatisticsCaption[] = "Statystyki...";

QAction* AddCommand(TFormMenu2& menu, const char* caption, QKeySequence key) {
  auto* action = new QAction(UiText(caption), &menu);
  action->setShortcut(key);
  menu.addAction(action);
  return action;
}

// The dictionary the menu names, loaded when the dialog opens (at a client of a
// session there is none); during a game the game's own words, left as they are.
void OpenWordCheck(TGameSession& session, TFormWordCheck& dialog) {
  if (!session.GameOpen()) session.PrepareDictionary();
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
  dialog.WordCheck->WordText->setFocus();
}

// The game's bytes in a file of their own for as long as `open` reads them, so the
// game opens as any saved game file does.
bool OpenFromBytes(const QByteArray& savedGame, const std::function<bool(const std::filesystem::path&)>& open) {
  QTemporaryFile file(QDir::tempPath() + "/kem-XXXXXX.kemgra");
  if (!file.open() || file.write(savedGame) != savedGame.size() || !file.flush()) return false;
  return open(QFile::encodeName(file.fileName()).toStdString());
}

void OpenStatistics(TProgram& program, TFormStatistics& form) {
  const std::filesystem::path& data = program.Session.Folders.Data;
  if (data.empty()) {
    program.Boxes.Show(&form, UiText("Nie ma folderu danych, w kt\xF3rym by\xB3" "aby baza gier"));
    return;
  }
  form.ShowDatabase(std::make_unique<TGameDatabase>(GameDatabasePath(data)));
}

}  // namespace

bool AnalyseSavedGame(TProgram& program, TWindows& windows, const std::filesystem::path& path) {
  const TGameFileRead read = ReadGameFile(path);
  if (!read.Game) {
    program.Boxes.Show(windows.Menu.get(), UiText(read.Error));
    return false;
  }
  const TSavedGame& saved = *read.Game;
  // A game that names no dictionary (made by kem-tool) is reviewed with the menu's.
  const auto menuDictionary = program.Session.Store.Settings.Dictionary;
  if (!saved.Settings.Dictionary.Get().empty()) program.Session.Store.Settings.Dictionary = saved.Settings.Dictionary;
  const bool ready = program.Session.PrepareDictionary();
  program.Session.Store.Settings.Dictionary = menuDictionary;
  if (!ready) return false;
  if (program.Session.Words->Count == 0) {
    program.Boxes.Show(windows.Menu.get(), UiText("S\xB3ownik nie jest wczytany"));
    return false;
  }
  std::array<std::string, kSeats> names;
  for (int i = 0; i < kSeats; ++i) names[i] = saved.Seats[i].Name.Get();
  windows.Analysis->Analyse(saved.Record, saved.Game, names, program.Session.Words, program.Session.WordGraphs());
  return true;
}

namespace {

void InstallStatisticsCommand(TProgram& program, TWindows& windows) {
  TFormMenu2& menu = *windows.Menu;
  auto* form = new TFormStatistics(program.Boxes, &menu);
  auto* command = AddCommand(menu, kStatisticsCaption, QKeySequence(Qt::CTRL | Qt::Key_T));
  QObject::connect(command, &QAction::triggered, form, [&program, form] { OpenStatistics(program, *form); });
  QObject::connect(form, &TFormStatistics::ReviewAsked, form, [&program, &windows](const QByteArray& game) {
    OpenFromBytes(game, [&](const std::filesystem::path& path) { return AnalyseSavedGame(program, windows, path); });
  });
  // The game window takes the statistics' place.
  QObject::connect(form, &TFormStatistics::LoadAsked, form, [&program, &windows, form](const QByteArray& game) {
    if (OpenFromBytes(game, [&](const std::filesystem::path& path) { return OpenSavedGame(program, windows, path); })) {
      form->close();
    }
  });
}

}  // namespace

void InstallMenuCommands(TProgram& program, TWindows& windows) {
  TFormMenu2& menu = *windows.Menu;
  auto* wordCheck = new TFormWordCheck(
      [&program] { return program.Session.Words; },
      [&program, &windows] {
        TRunToEnd control;
        return program.Session.WordGraphs()->GraphFor(program.Session.Words, control).value_or(nullptr);
      },
      &menu);
  QAction* wordCheckCommand = AddCommand(menu, kWordCheckCaption, QKeySequence(Qt::CTRL | Qt::Key_F));
  QObject::connect(wordCheckCommand, &QAction::triggered, &menu,
                   [&program, wordCheck] { OpenWordCheck(program.Session, *wordCheck); });
  // The menu window is hidden during a game: the key works in the game window too.
  windows.Game->addAction(wordCheckCommand);
  QObject::connect(AddCommand(menu, kAnalysisCaption, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)),
                   &QAction::triggered, &menu, [&program, &windows] {
                     const std::filesystem::path path = ChooseSavedGame(program, windows.Menu.get(), kAnalysisCaption);
                     if (!path.empty()) AnalyseSavedGame(program, windows, path);
                   });
  InstallStatisticsCommand(program, windows);
}

}  // namespace kem
