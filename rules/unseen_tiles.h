// The tiles a player has not seen: those in the bag and on the other players' racks.
#pragma once

#include <array>

#include "rules/game_state.h"

namespace kem {

// Per letter code (0: the blank), the full tile set less the tiles on the board (a
// blank lying there counts as a blank) and on `seat`'s own rack.
std::array<int, kLetterCount + 1> UnseenTiles(const TGameState& game, int seat);

}  // namespace kem
