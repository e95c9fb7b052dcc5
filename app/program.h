// The program's one instance of everything that lives for the whole run, made in
// main and handed to each window as it needs it, and the windows themselves.
#pragma once

#include <functional>
#include <memory>

#include "screen/image_list.h"
#include "session/game_session.h"
#include "widgets/message_boxes.h"
#include "widgets/window_message_log.h"

namespace kem {

struct TProgram {
  TProgram() = default;
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  TGameSession Session;
  // The log lines of the session, in the menu's log and the game window's.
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
class TFormRules;
class TFormAnalysis;
class TProgramWatcher;
class TGameStatistics;

// Created in this order at start-up, all hidden; destroyed in reverse.
struct TWindows {
  TWindows();
  ~TWindows();
  TWindows(const TWindows&) = delete;
  TWindows& operator=(const TWindows&) = delete;

  std::unique_ptr<TFormRules> Rules;  // F1 in the menu and the game window
  std::unique_ptr<TFormAnalysis> Analysis;  // from the results and for a saved game
  std::unique_ptr<TFormMenu2> Menu;
  std::unique_ptr<TFormGame> Game;
  std::unique_ptr<TFormAbout> About;
  std::unique_ptr<TFormPlayersList> PlayersList;
  std::unique_ptr<TFormOptions> Options;
  std::unique_ptr<TFormEnd> End;
  std::unique_ptr<TFormBlank> Blank;
  // What the session tells the windows as a whole: log lines, message boxes.
  std::unique_ptr<TProgramWatcher> Watcher;
  // Every game played here into the game database of the data folder.
  std::unique_ptr<TGameStatistics> Statistics;
};

}  // namespace kem
