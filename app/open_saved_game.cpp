/*
 * Brings a game from a file into play: a saved one, a GCG import or the one an earlier run left
 * interrupted. OpenSavedGame and ImportGcgGame both ask OpenFault first, turn the file into a
 * TSavedGame and pass it to OpenGame, which either hosts it again over the network or seats it at
 * this computer. On the way the session's store is changed, so each path copies it beforehand and
 * puts the copy back when a later step fails.
 */
#include "app/open_saved_game.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <algorithm>
#include <optional>

#include "app/program.h"
#include "dictionary/game_list_check.h"
#include "dictionary/prepare_dictionary.h"
#include "menu/form_menu2.h"
#include "savegame/gcg_import.h"
#include "savegame/gcg_read.h"
#include "savegame/saved_game.h"
#include "screen/form_game.h"
#include "screen/games_folder.h"
#include "text/cp1250.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

const char kResumeCaption[] = "Wzn\xF3w przerwan\xB9 gr\xEA";
const char kLoadCaption[] = "Wczytaj gr\xEA...";
const char kImportCaption[] = "Importuj GCG...";
// The message texts are CP1250 bytes, which UiText turns into Qt strings. A literal is split where
// a letter from a to f follows an escape: "\xB9c" would be read as one longer escape.
const char kNoNetworkLoad[] = "Zapisan\xB9 gr\xEA mo\xBFna wczyta\xE6 tylko bez po\xB3\xB9" "czenia sieciowego";

// Each remote seat of a network game: a person at this computer on "Tak", else the
// computer.
std::array<TSeatKind, kSeats> ChooseSeats(TProgram& program, TWindows& windows, const TSavedGame& saved) {
  // Only a "Tak" changes an entry; after a "Nie" the seat keeps what SavedSeatKinds gave it. Seats
  // count from 0 and players from 1, so seat 0 is asked about as "Gracz 1".
  std::array<TSeatKind, kSeats> kinds = SavedSeatKinds(saved);
  for (int i = 0; i < kSeats; ++i) {
    if (saved.Seats[i].Kind != TSeatKind::Remote) continue;
    const std::string question = "Gracz " + std::to_string(i + 1) + " (" + saved.Seats[i].Name.Get() +
                                 ") gra\xB3 przez sie\xE6. Czy teraz zagra osoba przy tym komputerze?"
                                 " (Nie: zagra komputer)";
    if (program.Boxes.AskYesNo(windows.Menu.get(), UiText(kLoadCaption), UiText(question))) {
      kinds[i] = TSeatKind::Local;
    }
  }
  return kinds;
}

// Gives the same false that the openers return on failure, so a caller can refuse and leave in one
// statement.
bool Refuse(TProgram& program, TWindows& windows, std::string_view why) {
  program.Boxes.Show(windows.Menu.get(), UiText(why));
  return false;
}

// The word list a saved game names, found as the game start will find it.
std::filesystem::path SavedGameList(const TProgram& program, const std::string& name) {
  return DictionaryPath(program.Session.DictionaryChoice(name));
}

// Nothing when the list the saved game names may be loaded (a missing one is told by
// the game start); else why not. A saved game may name any file.
std::optional<std::string> SavedListFault(const TProgram& program, const std::string& name) {
  const std::filesystem::path list = SavedGameList(program, name);
  std::error_code error;
  // The error_code form does not throw; a path that cannot be looked up counts as missing.
  if (!std::filesystem::exists(list, error)) return std::nullopt;
  const char* fault = GameListFault(list);
  if (fault == nullptr) return std::nullopt;
  return "S\xB3ownik zapisanej gry (" + name + "): " + fault;
}

// Which list the game goes on with, and a warning when it is not the one chosen.
void TellList(TProgram& program, const std::string& saved, const std::string& chosen) {
  // `chosen` has to come from the store as it was before opening, since the session's settings may
  // by now name the saved game's list.
  program.Session.Log().AddMessage("S\xB3ownik gry: " + saved, MessageColor::Blue);
  if (saved != chosen) {
    program.Session.Log().AddMessage("Gra by\xB3" "a prowadzona na innym s\xB3owniku ni\xBF wybrany (" + chosen + ")",
                                     MessageColor::Maroon);
  }
}

bool HasRemoteSeat(const TSavedGame& saved) {
  return std::any_of(saved.Seats.begin(), saved.Seats.end(),
                     [](const TSavedSeat& seat) { return seat.Kind == TSeatKind::Remote; });
}

bool AskToHostAgain(TProgram& program, TWindows& windows) {
  return program.Boxes.AskYesNo(windows.Menu.get(), UiText(kLoadCaption),
                                UiText("Gra toczy\xB3" "a si\xEA przez sie\xE6. Czy otworzy\xE6 j\xB9 ponownie w sieci, by "
                                       "gracze mogli do niej wr\xF3" "ci\xE6? (Nie: ich miejsca zajmie osoba przy tym "
                                       "komputerze lub komputer)"));
}

// The player of this computer's seat names the host again; the port and address are
// the ones last used.
bool OpenHostAgain(TProgram& program, TWindows& windows, const TSavedGame& saved) {
  // The host's name is that of the first local seat; without one, the first remembered player
  // name; without any, "Gracz".
  const TConnectionChoice& last = program.Session.Options.Connection;
  const auto local = std::find_if(saved.Seats.begin(), saved.Seats.end(),
                                  [](const TSavedSeat& seat) { return seat.Kind == TSeatKind::Local; });
  const auto& names = program.Session.Store.PlayerNames;
  const std::string name = local != saved.Seats.end() ? local->Name.Get()
                           : names.empty()            ? std::string("Gracz")
                                                      : names.front().Get();
  // With no address kept, the host listens on all network interfaces.
  const QHostAddress address = last.ListenAddress.empty() ? QHostAddress(QHostAddress::Any)
                                                          : QHostAddress(QString::fromStdString(last.ListenAddress));
  if (program.Session.Net.OpenHost(kDefaultSessionName, name, last.Port, "", address)) return true;
  return Refuse(program, windows, "Nie mo\xBFna otworzy\xE6 gry na porcie " + std::to_string(last.Port));
}

// A network game this computer hosted goes on with its remote seats waiting for
// their players to join again under their names.
bool ResumeHostedGame(TProgram& program, TWindows& windows, const TSavedGame& saved) {
  TNetSession& net = program.Session.Net;
  // Remembers whether the connection is opened here. On failure only such a connection is closed;
  // one the user was already hosting stays up.
  const bool opened = !net.IsOpen();
  if (opened && !OpenHostAgain(program, windows, saved)) return false;
  const TSettingsStore before = program.Session.Store;
  if (!program.Session.ResumeHosted(saved, true)) {
    program.Session.Store = before;
    if (opened) net.Close();
    // Comes after the possible Close, so the role is updated with the connection in its final
    // state.
    program.Session.UpdateRole();
    return false;
  }
  TellList(program, saved.Settings.Dictionary.Get(), before.Settings.Dictionary.Get());
  // The port is asked of the connection itself, as a session that was already open need not use
  // the one in the options.
  program.Session.Log().AddMessage("Gra otwarta w sieci na porcie " + std::to_string(net.ListeningPort()) +
                                       ": gracze wr\xF3" "c\xB9 do niej pod swoimi imionami",
                                   MessageColor::Blue);
  windows.Menu->RefreshMenu();
  return true;
}

void LoadGameClick(TProgram& program, TWindows& windows) {
  // An empty path means the dialog was cancelled, and nothing is opened.
  const std::filesystem::path path = ChooseSavedGame(program, windows.Menu.get(), kLoadCaption);
  if (!path.empty()) OpenSavedGame(program, windows, path);
}

void ImportGcgClick(TProgram& program, TWindows& windows) {
  const std::filesystem::path path = ChooseSavedGame(program, windows.Menu.get(), kImportCaption, "*.gcg");
  if (!path.empty()) ImportGcgGame(program, windows, path);
}

// The saved game at this computer, its seats as they were, or as the user answers for
// the seats of a network game.
bool OpenGame(TProgram& program, TWindows& windows, const TSavedGame& saved) {
  const TNetSession& net = program.Session.Net;
  const std::string list = saved.Settings.Dictionary.Get();
  // Checked before any question is asked or setting changed, so a refusal here has nothing to
  // undo.
  if (const auto fault = SavedListFault(program, list)) return Refuse(program, windows, *fault);
  // A host already in session is not asked: the game resumes in that session. With no connection
  // the user chooses, and a "Nie" falls through to seating the game at this computer.
  if (HasRemoteSeat(saved) && (net.IsHost() || AskToHostAgain(program, windows))) {
    return ResumeHostedGame(program, windows, saved);
  }
  // OpenFault has turned clients away and the branch above took games with remote seats, so this
  // stops a host from opening a purely local game.
  if (net.IsOpen()) return Refuse(program, windows, kNoNetworkLoad);
  const std::array<TSeatKind, kSeats> kinds = ChooseSeats(program, windows, saved);
  // Taken after the questions and before SeatSavedGame is handed the live settings and player
  // names, so a dictionary that fails to load leaves both as they were.
  const TSettingsStore before = program.Session.Store;
  program.Session.Role = NetRole::None;
  SeatSavedGame(saved, kinds, program.Session.Store.Settings, program.Session.Store.PlayerNames);
  // Has to follow SeatSavedGame, as it loads the dictionary the settings name, and to precede
  // Resume, which needs the words.
  if (!program.Session.PrepareDictionary()) {
    program.Session.Store = before;
    return false;
  }
  TellList(program, list, before.Settings.Dictionary.Get());
  program.Session.Resume(saved, true);
  // A game saved while paused comes back paused, so the button must offer to continue it.
  windows.Game->Bt_Pause->setText(UiText(program.Session.Game.Paused ? "Kontynuacja" : "Pauza"));
  windows.Menu->RefreshMenu();  // hidden now: the menu only shows the game's settings
  return true;
}

// Why a game cannot be opened now, or nothing.
std::optional<std::string> OpenFault(const TProgram& program) {
  if (program.Session.GameOpen()) return "Najpierw zako\xF1" "cz bie\xBF\xB9" "c\xB9 gr\xEA";
  const TNetSession& net = program.Session.Net;
  // A host passes, since it may resume a game with remote seats; OpenGame sorts out the rest.
  if (net.IsOpen() && !net.IsHost()) return kNoNetworkLoad;
  return std::nullopt;
}

}  // namespace

// Returns an empty path when the user cancels. The folder is remembered only after a file is
// accepted, so a cancelled dialog does not change where the next one starts.
std::filesystem::path ChooseSavedGame(TProgram& program, QWidget* parent, std::string_view caption,
                                      const char* filter) {
  QFileDialog dialog(parent, UiText(caption));
  dialog.setNameFilters({filter, "*.*"});
  dialog.setFileMode(QFileDialog::ExistingFile);
  StartInGamesFolder(dialog, program.Session);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  KeepGamesFolder(program.Session, dialog.selectedFiles().first());
  // encodeName gives the name as the file system's bytes; ImportGcgGame goes the other way with
  // decodeName.
  return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

std::filesystem::path SetAsidePath(const std::filesystem::path& autosave) {
  return autosave.parent_path() / "odlozona-gra.kemgra";
}

// Without a data folder the path is empty, which InterruptedGameExists takes as no autosave.
std::filesystem::path AutosavePath(const TUserFolders& folders) {
  return folders.Data.empty() ? std::filesystem::path() : folders.Data / "przerwana-gra.kemgra";
}

bool OpenSavedGame(TProgram& program, TWindows& windows, const std::filesystem::path& path) {
  if (const auto fault = OpenFault(program)) return Refuse(program, windows, *fault);
  const TGameFileRead read = ReadGameFile(path);
  if (!read.Game) return Refuse(program, windows, read.Error);
  return OpenGame(program, windows, *read.Game);
}

bool ImportGcgGame(TProgram& program, TWindows& windows, const std::filesystem::path& path) {
  if (const auto fault = OpenFault(program)) return Refuse(program, windows, *fault);
  QFile file(QFile::decodeName(QByteArray::fromStdString(path.string())));
  if (!file.open(QIODevice::ReadOnly)) {
    // The path is converted because the text around it is CP1250; mixed encodings would garble
    // Polish letters in the box.
    return Refuse(program, windows, "Nie mo\xBFna odczyta\xE6 pliku " + Utf8ToCp1250(path.string()));
  }
  const QByteArray bytes = file.readAll();
  const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // The game is replayed on the list it names when this computer has it, else on the
  // list chosen.
  const TGcgRead read = ReadGcg(text);
  // The store is only borrowed for the replay: it may name the file's list until ImportGcg is
  // done.
  const TSettingsStore before = program.Session.Store;
  std::error_code error;
  const std::optional<std::string> named = read.File ? read.File->Dictionary : std::nullopt;
  if (named && std::filesystem::exists(SavedGameList(program, *named), error)) {
    // The store is still untouched here, so this exit need not put the copy back.
    if (const auto fault = SavedListFault(program, *named)) return Refuse(program, windows, *fault);
    program.Session.Store.Settings.Dictionary.Set(*named);
  }
  if (!program.Session.PrepareDictionary()) {
    program.Session.Store = before;
    return false;
  }
  // Parses the text a second time, now with the words loaded; the first reading served to learn
  // which list the file names.
  const TGcgImport imported = ImportGcg(text, *program.Session.Words, program.Session.Store.Settings);
  // Put back after a success too. OpenGame takes its own copy and compares the game's list with
  // the player's choice; with the file's list left in, the warning about a different list would
  // not appear.
  program.Session.Store = before;
  if (!imported.Game) return Refuse(program, windows, imported.Error);
  return OpenGame(program, windows, *imported.Game);
}

bool InterruptedGameExists(const TProgram& program) {
  if (program.Session.AutosaveFile.empty() || !std::filesystem::exists(program.Session.AutosaveFile)) return false;
  const TGameFileRead read = ReadGameFile(program.Session.AutosaveFile);
  // An autosave that cannot be read still counts as interrupted, so the user gets to hear the read
  // error or can set the file aside. A readable one counts only if its game is not over.
  return !read.Game || !read.Game->Game.GameOver;
}

// On "Nie" the game is set aside, not lost: it is no longer offered, and loads as any
// saved game from the games folder.
void OfferInterruptedGame(TProgram& program, TWindows& windows) {
  if (!InterruptedGameExists(program)) return;
  if (program.Boxes.AskYesNo(windows.Menu.get(), UiText(kResumeCaption),
                             UiText("Poprzednia gra nie zosta\xB3" "a zako\xF1" "czona. Czy j\xB9 wznowi\xE6?"))) {
    OpenSavedGame(program, windows, program.Session.AutosaveFile);
    return;
  }
  std::error_code failed;
  // A failed rename is not reported; the autosave then stays in place and is offered again at the
  // next start.
  std::filesystem::rename(program.Session.AutosaveFile, SetAsidePath(program.Session.AutosaveFile), failed);
}

void InstallGameFileMenu(TProgram& program, TWindows& windows) {
  TFormMenu2& menu = *windows.Menu;
  auto* load = new QAction(UiText(kLoadCaption), &menu);
  load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  // Load is added to the window itself because its shortcut works only through a widget that holds
  // the action. Import and resume have no shortcut and appear just in the popup.
  menu.addAction(load);
  QObject::connect(load, &QAction::triggered, &menu, [&program, &windows] { LoadGameClick(program, windows); });
  auto* import = new QAction(UiText(kImportCaption), &menu);
  QObject::connect(import, &QAction::triggered, &menu, [&program, &windows] { ImportGcgClick(program, windows); });
  auto* resume = new QAction(UiText(kResumeCaption), &menu);
  QObject::connect(resume, &QAction::triggered, &menu,
                   [&program, &windows] { OpenSavedGame(program, windows, program.Session.AutosaveFile); });
  menu.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&menu, &QWidget::customContextMenuRequested, &menu,
                   [&menu, &program, load, import, resume](const QPoint& at) {
    load->setEnabled(menu.PanelState->isEnabled());
    import->setEnabled(menu.PanelState->isEnabled());
    // The panel is tested first, so the autosave is read from disk only when resuming is possible
    // at all.
    resume->setEnabled(menu.PanelState->isEnabled() && InterruptedGameExists(program));
    QMenu popup(&menu);
    popup.addAction(load);
    popup.addAction(import);
    popup.addAction(resume);
    // The window's other commands kept off its face (the word check, the review).
    popup.addSeparator();
    // Read each time the popup opens, so commands added to the window later, such as those of
    // InstallMenuCommands, show up too. Load is skipped because it already stands at the top.
    for (QAction* other : menu.actions()) {
      if (other != load) popup.addAction(other);
    }
    popup.exec(menu.mapToGlobal(at));
    // exec returns once the popup is closed. A disabled action ignores its shortcut, so without
    // this Ctrl+O could stay dead; OpenFault still guards the opening.
    load->setEnabled(true);
    import->setEnabled(true);
  });
}

}  // namespace kem
