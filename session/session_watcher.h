// What a game session tells those who watch it (the windows, a log on a terminal):
// the state changed, a message line, a question for the player, the game ended.
#pragma once

#include <string_view>

#include "rules/game_host.h"
#include "text/message_log.h"

namespace kem {

enum class TSessionChange {
  Board,          // the board and the state line
  Panels,         // the four player panels and the move-time bar
  RecordCleared,  // the game record was emptied
  RecordLine,     // Text: one line appended to the record
  NewWords,       // the fields marked in NewTiles are to flash
  TileDragEnded,  // a tile being dragged goes back where it was
  OkNormal,       // the OK button in its normal colours
  OkFlash,        // the OK button swaps between red and normal
  MoveRefused,    // Seat's move was refused; Text: why (comes before its record line)
  MoveFinished,   // a move is carried out and the turn handed on, or the game ended
  GameOpened,     // Start: a game is set up and in play
  GameClosed,     // the game is left; the menu comes back
  Settings,       // the settings or the session's players changed: show them again
  Repaint,        // a long step runs on this thread; show what was logged at once
  ChatLine,       // a chat line from another player is in the log
};

struct TSessionEvent {
  TSessionEvent(TSessionChange change, std::string_view text = {}, int seat = 0,
                const TGameWindowStart* start = nullptr)
      : Change(change), Text(text), Seat(seat), Start(start) {}

  TSessionChange Change;
  std::string_view Text;
  int Seat;
  const TGameWindowStart* Start;  // with GameOpened
};

// Whether a message is a line of the log or wants a message box.
enum class TMessageWeight { Line, Box };

// A question only the person at the table can answer; the answer comes back as a
// command (a blank's letter is set in the local move, which is submitted again).
struct TSessionQuestion {
  enum class Kind { BlankLetter, Withdrawn } Asked = Kind::BlankLetter;
  int Slot = 0;  // BlankLetter: the laid rack slot whose blank needs a letter
};

class TSessionWatcher {
 public:
  virtual ~TSessionWatcher() = default;
  virtual void StateChanged(const TSessionEvent& event) = 0;
  // Windows-1250 text.
  virtual void MessageLine(std::string_view text, MessageColor color, TMessageWeight weight) = 0;
  virtual void Question(const TSessionQuestion& question) = 0;
  virtual void GameEnded() = 0;
};

}  // namespace kem
