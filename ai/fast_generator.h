// The game's move generator: the reference board scan's choice, found by walking the
// word graph with cross-checks instead of searching the word array for every prefix.
#pragma once

#include "ai/computer_turn.h"
#include "dictionary/word_graph.h"
#include "rules/game_state.h"

namespace kem {

// Chooses exactly the move ReferenceBoardScan chooses for the same input (the same
// 29 bytes in `computerMove`, untouched when nothing is accepted), where `graph` is
// the graph of the reference's word store. `control` is asked once per empty field.
// Allocates nothing.
void FastBoardScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                   TLevelLimits limits, TScanControl& control, TMoveRecord& computerMove);

// FastBoardScan's search line by line, also on the empty board, where FastBoardScan
// lets EmptyBoardScan choose in one pass: the two must agree.
void LineBoardScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                   TLevelLimits limits, TScanControl& control, TMoveRecord& computerMove);

}  // namespace kem
