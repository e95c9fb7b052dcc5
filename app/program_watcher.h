// What the session tells the windows as a whole: its log lines go to the menu's log
// and the game window's, its message boxes over the window shown, and a game the host
// starts closes the menu's dialogs first.
#pragma once

#include "session/session_watcher.h"

namespace kem {

struct TProgram;
struct TWindows;

class TProgramWatcher final : public TSessionWatcher {
 public:
  TProgramWatcher(TProgram& program, TWindows& windows);
  ~TProgramWatcher() override;
  TProgramWatcher(const TProgramWatcher&) = delete;
  TProgramWatcher& operator=(const TProgramWatcher&) = delete;

  void StateChanged(const TSessionEvent& event) override;
  void MessageLine(std::string_view text, MessageColor color, TMessageWeight weight) override;
  void Question(const TSessionQuestion&) override {}
  void GameEnded() override {}

 private:
  TProgram& program_;
  TWindows& windows_;
};

// The settings' colours and graphics on every window; `graphicsChanged`: the board
// of a game being shown is drawn afresh.
void ApplyLook(TProgram& program, TWindows& windows, bool graphicsChanged);

}  // namespace kem
