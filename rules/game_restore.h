// Going on from a position kept earlier: a saved game, or a move taken back.
#pragma once

#include "rules/game_host.h"

namespace kem {

// Puts `position` in play: nothing waits for the host, the local move record is made
// afresh for the first seat at this computer (all its tiles in the rack), and the
// observer flag follows the seats as they are now.
void RestorePosition(TGameContext& ctx, const TGameState& position, bool paused);

// Shows the record again and goes on: the clock runs unless the game is paused or
// over, and a computer seat on turn starts thinking (held at once while paused).
void ContinueRestoredGame(TGameContext& ctx);
// The same without showing the record again, for one whose record view is up to date.
void ContinueTurn(TGameContext& ctx);

}  // namespace kem
