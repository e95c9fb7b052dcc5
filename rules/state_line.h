// What the game window shows under the player panels after every repaint: the
// state line and whether the OK button may submit the local move record.
#pragma once

#include <string>

#include "rules/game_state.h"

namespace kem {

struct TStateLine {
  std::string Text;  // Windows-1250
  bool OkEnabled = false;
};

// The state line for game.LocalMove, judged without the dictionary.
TStateLine StateLine(const TGameState& game);

}  // namespace kem
