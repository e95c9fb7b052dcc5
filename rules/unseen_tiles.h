// The tiles a player has not seen: those in the bag and on the other players' racks.
#pragma once

#include <array>
#include <cstdint>

#include "rules/game_state.h"

namespace kem {

// A tile whose letter (or blank) this computer knows: not an empty place, nor a tile
// of a rack that a network game does not tell it.
constexpr bool KnownTile(std::uint8_t tile) { return tile <= kLetterCount; }

// Per letter code (0: the blank), the full tile set less the tiles on the board (a
// blank lying there counts as a blank) and on `viewer`'s own rack; 0 for a viewer
// not known (an observer, or anyone while the rack is covered): no rack is taken off.
std::array<int, kLetterCount + 1> UnseenTiles(const TGameState& game, int viewer);

}  // namespace kem
