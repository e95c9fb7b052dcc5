// Level 6, "6 - Mistrz": the computer that plays to win, not to score.
#pragma once

#include "ai/computer_turn.h"
#include "ai/leave_table.h"
#include "dictionary/word_graph.h"

namespace kem {

// The master's move, always one the rules accept: a laying move of the all-moves list,
// an exchange (bag and exchanges allowing) or the fallback. While the bag holds tiles
// it takes the highest equity: the score, plus the leave's value from `leaves` (less as
// the bag runs out), less what the move opens to the opponent (premium word fields
// newly next to a tile). With the bag empty the unseen tiles are the opponent's rack,
// and the exact end-game search (ai/endgame_search.h) plays the rest of the game. It
// thinks for at most `budgetSeconds` (less on a short clock), and a stop request or
// the budget ends the search with the deepest line finished so far; with the budget
// never reached, the same position always gives the same move.
inline constexpr double kMasterBudgetSeconds = 1.0;
TMoveRecord ChooseMasterMove(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                             TScanControl& control, const TLeaveTable& leaves = LearnedLeaves(),
                             double budgetSeconds = kMasterBudgetSeconds);

// The master's move with the bag empty and `opponent` the only other rack (the unseen
// tiles, as ChooseMasterMove finds them): the first move of the end-game search's line.
TMoveRecord ChooseEndGameMove(const TComputerPosition& position, const TTileCounts& opponent, const TWordGraph& graph,
                              bool disabledWords, TScanControl& control,
                              double budgetSeconds = kMasterBudgetSeconds);

}  // namespace kem
