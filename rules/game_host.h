// What the rules need from the program around them (windows, the computer thread,
// the network, timers, dialogs), and the one game they work on. The game session
// implements TGameHost; a headless host serves the tests and kem-tool.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/word_store.h"
#include "rules/game_record.h"
#include "rules/game_state.h"
#include "rules/seats.h"
#include "settings/settings_record.h"
#include "text/message_log.h"

namespace kem {

enum class NetRole : std::uint8_t { None, Host, Client };

// The reports a host sends with a judged move (the numbers of the network messages).
enum class ReportKind : std::uint8_t { BadWords = 1, Exchange = 2, Pass = 3 };

// What the game window shows from the start of a game (Windows-1250 texts).
struct TGameWindowStart {
  std::string Title;        // "Gracz" or the session name, maybe " (Obserwator)"
  std::string ExitCaption;  // "Zakończ" or "Wyjdź"
  bool PauseEnabled = false;
  std::int32_t MoveLimit = 0;  // maximum of the move-time bar
};

class TGameHost {
 public:
  virtual ~TGameHost() = default;

  // Screen.
  virtual void RedrawBoard() = 0;        // repaint the board, then the state line
  virtual void UpdatePlayerPanels() = 0;  // refill the four panels and the time bar
  virtual void RecordCleared() = 0;       // the game record was emptied
  virtual void RecordLineAdded(std::string_view line) = 0;  // one line appended
  virtual void StartNewWordsFlash() = 0;  // flash the fields marked in NewTiles
  virtual void EndTileDrag() = 0;         // drop a tile being dragged back where it was
  virtual void ResetOkButton() = 0;       // the OK button in its normal colours
  virtual void FlashOkButton() = 0;       // the OK button swaps between red and normal
  virtual void AskBlankLetter(int slot) = 0;  // open the blank dialog for a laid slot;
                                              // it then submits the local move again
  virtual void CancelBlankDialog() = 0;       // close it unanswered when open
  virtual void ShowResults() = 0;             // disable the window, open the results
  virtual void OpenGameWindow(const TGameWindowStart& start) = 0;  // hide the menu, show it
  virtual void CloseGameWindow() = 0;  // stop the flash timer, hide it, show the menu
  virtual void ShowMessage(std::string_view text) = 0;  // modal message box
  // A move of `seat` was refused for words missing from the dictionary; `reason` is
  // the report's text. Comes before the move's record line.
  virtual void MoveRefused(int /*seat*/, std::string_view /*reason*/) {}
  // A move has been carried out and the turn handed on, or the game has ended: the
  // moment to keep the game in case the program does not end normally.
  virtual void MoveFinished() {}

  // Menu and dictionary.
  virtual void RefreshMenu() = 0;         // settings from the menu; a host sends them
  virtual bool PrepareDictionary() = 0;   // keep or load the dictionary; false: no game

  // Game timer (the 1 s clock tick).
  virtual void StartGameTimer() = 0;
  virtual void StopGameTimer() = 0;
  virtual bool GameTimerRunning() const = 0;

  // Computer player thread (at most one).
  virtual void StartComputer(int seat) = 0;
  virtual void TerminateComputer() = 0;  // ask it to stop; it still reports its move
  virtual void SuspendComputer() = 0;
  virtual void ResumeComputer() = 0;
  virtual bool ComputerRunning() const = 0;

  // Network peers (only called in a session).
  virtual void SendMoveProposal(const TMoveRecord& record, std::int32_t gameClock) = 0;
  virtual void SendMoveApplied(const TMoveRecord& record, std::int32_t gameClock,
                               std::string_view line) = 0;
  virtual void SendReport(ReportKind kind, std::string_view text) = 0;
  virtual void SendStart(std::uint32_t seed) = 0;
  virtual void SendEnd() = 0;
  virtual void LeaveSession() = 0;
};

// Everything the rules work on, each the program's one instance, by reference.
struct TGameContext {
  TGameState& Game;
  TGameRecord& Record;
  const TGameSettings& Settings;
  const TSeatLists& Seats;
  const TWordStore& Words;
  const NetRole& Role;
  TMessageLog& Log;
  TGameHost& Host;
};

}  // namespace kem
