// The reference copies its whole working move into the computer's move, so the slots
// it did not lay still hold what its search left there: each tile's row (y) from the
// field it was last tried on, and a blank tried before keeps its last letter (32).
// This recovers those bytes for a candidate found elsewhere, so that the fast search
// hands over the very record the reference would.
#pragma once

#include <array>
#include <cstdint>

#include "ai/computer_turn.h"
#include "dictionary/word_graph.h"
#include "rules/game_state.h"

namespace kem {

struct TChoice {
  std::uint8_t Slot = 0;    // rack slot
  std::uint8_t Letter = 0;  // its letter, a blank's chosen one
};

// A candidate as the reference meets it: the line of the empty field (X, Y) along a
// row or a column, and the tiles laid on the line's first slots, in line order.
struct TCandidatePath {
  int X = 0;
  int Y = 0;
  bool AlongRow = true;
  int Tiles = 0;
  std::array<TChoice, kRackSize> Choices{};
};

// The reference's working move at the moment it accepts `path`.
TMoveRecord ReferenceWorkingMove(const TComputerPosition& position, const TWordGraph& graph,
                                 TLevelLimits limits, const TCandidatePath& path);

}  // namespace kem
