// The program's one instance of everything that lives for the whole run, made in
// main and handed by reference to each window, and the seven windows themselves.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "menu/window_message_log.h"
#include "net/net_session.h"
#include "net/session_seats.h"
#include "rules/game_host.h"
#include "rules/game_record.h"
#include "rules/game_state.h"
#include "rules/seats.h"
#include "screen/image_list.h"
#include "settings/settings_record.h"
#include "settings/user_options.h"
#include "settings/user_folders.h"

class QWidget;

namespace kem {

// Message boxes go through here, so tests can answer them without a modal loop.
struct TMessageBoxes {
  std::function<void(QWidget* parent, const QString& text)> Show;
  // Yes / No with a caption; true for Yes.
  std::function<bool(QWidget* parent, const QString& caption, const QString& text)> AskYesNo;
  // Answers an open AskYesNo with No, when what it asked about has ended meanwhile.
  std::function<void()> CloseQuestion;

  // Show, one box at a time: a message raised while a box is open (a peer repeating
  // what caused it, say) goes to `log` instead of stacking a box on the box.
  void ShowOnce(QWidget* parent, const QString& text, TMessageLog& log);
  bool Showing = false;
};

// Plain QMessageBox.
TMessageBoxes ModalMessageBoxes();

struct TProgram {
  TProgram() = default;
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  std::string ExeFolder;  // ends in '/'
  // The user's folders; empty ones (as in tests) keep everything beside the program.
  TUserFolders Folders;
  TUserOptions Options;        // from the config folder, read at start-up
  std::string SettingsFolder;  // where "kem.dat" lives, ends in '/'
  // What an installed program makes its game list from on the first start: the
  // word list, filtered with the morphological dictionary when that is installed.
  std::filesystem::path WordListSource = "/usr/share/dict/polish";
  std::filesystem::path MorphDictionary = "/usr/share/java/morfologik-polish.jar";
  TSettingsStore Store;
  TLocalSeatLists Seats{Store.PlayerNames};
  TGameState Game;
  TGameRecord Record;
  // Shared with the computer's search; a reload puts a new store here instead of
  // changing the one a search may still read.
  std::shared_ptr<const TWordStore> Words = std::make_shared<const TWordStore>();
  NetRole Role = NetRole::None;
  // The game in play after every move; empty: none kept (the widget tests).
  std::filesystem::path AutosaveFile;
  TNetSession Session;
  // The seat lists a network game started with; the game's seats stay with them.
  TSessionSeatLists GameSeats;

  // The lists the game reads its seats from: a network game's own, else the local ones.
  const TSeatLists& GameSeatLists() const {
    return Role == NetRole::None ? static_cast<const TSeatLists&>(Seats) : GameSeats;
  }
  TWindowMessageLog Log;
  TImageList Images;
  TMessageBoxes Boxes = ModalMessageBoxes();
  // The last step of the shutdown; tests replace it.
  std::function<void()> EndApplication;
};

class TFormMenu2;
class TFormGame;
class TFormAbout;
class TFormOptions;
class TFormEnd;
class TFormBlank;
class TFormPlayersList;
class TFormConnection;
class TFormRules;
class TFormAnalysis;

// Created in this order at start-up, all hidden; destroyed in reverse.
struct TWindows {
  TWindows();
  ~TWindows();
  TWindows(const TWindows&) = delete;
  TWindows& operator=(const TWindows&) = delete;

  std::unique_ptr<TFormMenu2> Menu;
  std::unique_ptr<TFormGame> Game;
  std::unique_ptr<TFormAbout> About;
  std::unique_ptr<TFormOptions> Options;
  std::unique_ptr<TFormEnd> End;
  std::unique_ptr<TFormBlank> Blank;
  std::unique_ptr<TFormPlayersList> PlayersList;
  std::unique_ptr<TFormConnection> Connection;
  std::unique_ptr<TFormRules> Rules;  // F1 in the menu and the game window
  std::unique_ptr<TFormAnalysis> Analysis;  // from the results and for a saved game
};

}  // namespace kem
