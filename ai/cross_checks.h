// What a tile laid on an empty field makes of the word across the line: which
// letters keep that word a computer word, and the points already lying in it.
#pragma once

#include <array>
#include <cstdint>

#include "ai/computer_turn.h"
#include "dictionary/word_graph.h"
#include "text/alphabet.h"

namespace kem {

struct TCrossCheck {
  std::uint32_t Allowed = 0xFFFFFFFF;  // bit L-1: letter L may lie here
  std::int32_t OldPoints = 0;          // the cross word's letters already on the board
  bool HasWord = false;                // a tile lies next to the field across the line
};

// Per field, for lines along a row ([0]) and along a column ([1]).
using TCrossChecks = std::array<std::array<TCrossCheck, kBoardCells>, 2>;

void ComputeCrossChecks(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                        TCrossChecks& checks);

}  // namespace kem
