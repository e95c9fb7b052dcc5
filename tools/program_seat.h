// A match seat whose moves come from another kem-tool binary: each turn its position
// goes to `PROGRAM best --dict DICT --level N FILE --json`, and the move it prints comes
// back through the move notation and eval's reader.
#pragma once

#include <string>

#include "ai/leave_table.h"
#include "dictionary/word_store.h"
#include "rules/game_state.h"

namespace kem::tool {

// The position of the seat to move in kem-tool best's format (UTF-8): that seat's rack
// as the rack line, the bag's size and its exchanges left.
std::string PositionText(const TGameState& game);

// The move of best's JSON answer for the seat to move; false when the answer names no
// move that seat can make. The record line names only how many tiles an exchange
// returns: which go back is guessed with `leaves`, and `guessed` tells it.
bool ReadProgramMove(const std::string& answer, const TGameState& game, const TLeaveTable& leaves,
                     TMoveRecord& move, bool& guessed);

class TProgramSeat {
 public:
  TProgramSeat(const std::string& program, const std::string& dictionary, int level);
  ~TProgramSeat();
  TProgramSeat(const TProgramSeat&) = delete;
  TProgramSeat& operator=(const TProgramSeat&) = delete;

  // The other program's move for the seat to move, `seconds` its search's CPU time; a
  // pass (counted in Unreadable) when the answer cannot be read or `words` refuse it.
  TMoveRecord operator()(const TGameState& game, const TWordStore& words, double& seconds);

  long long Unreadable = 0;
  long long GuessedExchanges = 0;

 private:
  std::string Ask(const TGameState& game);

  std::string command_;
  std::string file_;
};

}  // namespace kem::tool
