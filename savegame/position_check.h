// Whether a position read from a file could arise in a game: every tile in exactly one
// place (bag, a rack in play, the board), every board field a layout field or a tile
// with its letter, counters and limits in range.
#pragma once

#include <array>

#include "rules/game_state.h"
#include "settings/settings_record.h"

namespace kem {

// Null when possible, else what is wrong (Windows-1250, for the user).
const char* PositionFault(const TGameState& game, const TGameSettings& settings);

// All of PositionFault but whether the tiles add up: for a position whose bag and
// some racks are not shown.
const char* PositionShapeFault(const TGameState& game, const TGameSettings& settings);

// Null when `move` could have been played in the turn that began from `before`.
const char* PlayedMoveFault(const TMoveRecord& move, const TGameState& before);

}  // namespace kem
