// Level 6, "6 - Mistrz": the computer that plays to win, not to score.
#pragma once

#include <cstdint>
#include <vector>

#include "ai/all_moves.h"
#include "ai/computer_turn.h"
#include "ai/leave_table.h"
#include "dictionary/word_graph.h"

namespace kem {

// The master's move, always one the rules accept: a laying move of the all-moves list,
// an exchange (bag and exchanges allowing) or the fallback. While the bag holds tiles
// it takes the highest equity: the score, plus the leave's value from `leaves` (in
// full while tiles remain to be drawn), less what the move opens to the opponent
// (premium word fields newly next to a tile). With 1..7 tiles in the bag the tiles
// still to come are the bag and the other rack together, and the best of those moves
// are weighed again by the opponent's best reply and the best next move over the
// draws (each tile that may be the last in the bag, or shuffles from a fixed seed),
// the first always, the others while the budget lasts. With the bag empty the unseen
// tiles are the opponent's rack, and the exact end-game search (ai/endgame_search.h)
// plays the rest of the game. It thinks for at most `budgetSeconds` (less on a short
// clock), and a stop request or the budget ends the search with the deepest line
// finished so far; with the budget never reached, the same position always gives the
// same move.
inline constexpr double kMasterBudgetSeconds = 1.0;
TMoveRecord ChooseMasterMove(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                             TScanControl& control, const TLeaveTable& leaves = LearnedLeaves(),
                             double budgetSeconds = kMasterBudgetSeconds);

// One of level 6's moves with its equity before any look-ahead: the score, plus the
// leave's value, less what it opens; an exchange's is the leave's value less the
// exchange spent.
struct TMasterCandidate {
  TMoveRecord Move;
  std::int32_t Score = 0;  // 0 for an exchange
  double Equity = 0;
};

// Level 6's `count` best laying moves and exchanges (one for each leave) by equity,
// best first, equal equities in the all-moves order; none when `control` asks to stop
// or the rack can do nothing.
std::vector<TMasterCandidate> MasterCandidates(const TComputerPosition& position, const TWordGraph& graph,
                                               bool disabledWords, TScanControl& control, int count,
                                               const TLeaveTable& leaves = LearnedLeaves());

// How much of the leave's value level 6 adds to a move's score with `bagCount` tiles
// in the bag: all of it while tiles remain to be drawn, none after.
double KeptWeight(std::int32_t bagCount);

// A move's value as level 6 judges what it keeps: `score` plus the value of `kept`,
// the tiles left on the rack, while the bag holds tiles (the hints and the review show it).
double MoveValue(std::int32_t score, const TTileCounts& kept, std::int32_t bagCount,
                 const TLeaveTable& leaves = LearnedLeaves());
double MoveValue(const TComputerPosition& position, const TFoundMove& move,
                 const TLeaveTable& leaves = LearnedLeaves());

// The master's move with the bag empty and `opponent` the only other rack (the unseen
// tiles, as ChooseMasterMove finds them): the first move of the end-game search's line.
TMoveRecord ChooseEndGameMove(const TComputerPosition& position, const TTileCounts& opponent, const TWordGraph& graph,
                              bool disabledWords, TScanControl& control,
                              double budgetSeconds = kMasterBudgetSeconds);

}  // namespace kem
