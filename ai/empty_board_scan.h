// The first move of a game: on an empty board every line through a centre field can
// take the same words of the rack, so they are found once, in the order each line's
// search meets them, and only scored on every line.
#pragma once

#include "ai/computer_turn.h"
#include "ai/working_move_replay.h"
#include "dictionary/word_graph.h"

namespace kem {

// On an empty board: sets `computerMove` as the line search of FastBoardScan would,
// with `control` asked as often, and returns true. False, with nothing touched and
// `control` not asked, for any other position. Allocates nothing.
bool EmptyBoardScan(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                    TLevelLimits limits, TScanControl& control, TMoveRecord& computerMove);

}  // namespace kem
