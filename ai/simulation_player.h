// Level 7, "7 - Arcymistrz": level 6's best moves tried out against random draws.
#pragma once

#include "ai/computer_turn.h"
#include "ai/leave_table.h"
#include "dictionary/word_graph.h"

namespace kem {

inline constexpr double kSimulationBudgetSeconds = 2.0;

// How long the moves are tried out: until `BudgetSeconds` has passed (less on a short
// clock, as level 6 reads it) or a stop request; with `PlayOuts` above 0, that many
// rounds whatever the time, so that the move depends on the position alone.
struct TSimulationLimits {
  double BudgetSeconds = kSimulationBudgetSeconds;
  int PlayOuts = 0;
};

// The move of level 7, always one the rules accept. While the bag holds tiles, level 6's
// best candidates are played out round after round on two threads, each round one
// random draw of the unseen tiles for all of them (PlayOut); a candidate clearly behind
// the leader is dropped. Level 6's choice is played unless the best average beat it
// clearly over enough rounds. With the bag empty it is level 6's end game.
TMoveRecord ChooseSimulationMove(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                                 TScanControl& control, const TSimulationLimits& limits = {},
                                 const TLeaveTable& leaves = LearnedLeaves());

}  // namespace kem
