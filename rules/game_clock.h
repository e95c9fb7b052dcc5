// Time limits, the once-a-second clock tick that forces moves when time is up, and
// the pause that stops it.
#pragma once

#include <cstdint>

#include "rules/game_host.h"

namespace kem {

// Seconds of a menu choice: "0.5 min".."5.0 min" (0..9) per move, "5 min".."60 min"
// (0..11) per game; "Nieograniczony" (10, 12) and beyond give 0, no limit.
std::int32_t MoveLimitFor(std::uint8_t timeForMove);
std::int32_t GameLimitFor(std::uint8_t timeForGame);

// Whether the current seat has used up its move time or its game time.
bool TimeIsUp(const TGameState& game);

// The game timer's tick (`realTick`), or the check of a new turn without counting
// down: forces the move of a seat whose time is up, counts the current seat's clocks
// down, makes the OK button flash in the last 10 seconds and refreshes the panels.
// Does nothing while waiting for the host, paused or after the end.
void GameTick(TGameContext& ctx, bool realTick);

// The pause button: stops or restarts the clock and the computer's search. Ignored
// in a network session, while waiting for the host and after the end. Returns
// whether the game is now paused.
bool TogglePause(TGameContext& ctx);

}  // namespace kem
