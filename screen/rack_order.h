// Reordering the rack row from the keyboard: "Mieszaj" and sorting. Only the places of
// the tiles standing in the rack row change; tiles laid or marked stay where they are.
#pragma once

#include <random>

#include "rules/game_state.h"

namespace kem {

// The rack row's tiles in a random order on the same places; when two of them differ,
// the letters never come out in the order they had.
void ShuffleRackRow(TMoveRecord& move, const TRack& rack, std::mt19937& random);

// The rack row's tiles in alphabet order on the same places, blanks last.
void SortRackRow(TMoveRecord& move, const TRack& rack);

}  // namespace kem
