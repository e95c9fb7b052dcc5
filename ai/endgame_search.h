// The exact end game of two seats with the bag empty: both racks are known (the other
// rack is the unseen tiles), so the rest of the game is a game tree searched to its end.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "ai/all_moves.h"
#include "ai/computer_turn.h"
#include "ai/leave_table.h"
#include "dictionary/word_graph.h"

namespace kem {

// Passes in a row of each seat before the search starts; the game ends when both
// have passed at least twice in a row. Level 6 takes them from the computer's position;
// a position file does not carry them, so kem-tool endgame takes none.
struct TPassesInRow {
  int Mover = 0;
  int Opponent = 0;
};

struct TEndGameResult {
  // The mover's points minus the opponent's from here to the end, the end adjustments
  // included: going out takes twice the other rack's value, a double pass costs each
  // seat its own rack.
  std::int32_t Value = 0;
  // The principal line from the mover on; a move of no tiles is a pass.
  std::vector<TFoundMove> Line;
  bool Exact = false;  // Value is the game's, not the estimate of a search cut short
  std::int64_t Nodes = 0;
  int Depth = 0;  // plies of the deepest finished iteration
};

using TEndGameClock = std::chrono::steady_clock;

// Tiles neither on the board nor on the position's rack: in the bag or on the other racks.
TTileCounts UnseenTiles(const TComputerPosition& position);

// The tiles of `counts` in rack slots, lowest letter code first.
TRack RackOfCounts(const TTileCounts& counts);

int TileTotal(const TTileCounts& counts);

// Lays the move's tiles on the board and takes them off the position's rack.
void LayFoundMove(TComputerPosition& position, const TFoundMove& move);

// Negamax with alpha-beta and a transposition table, deepened ply by ply until the
// value is exact, `deadline` passes or `control` asks to stop; then the deepest
// finished iteration's value and line, the line cut to its first move when the
// unfinished iteration found a better one. The first iteration (one ply) always
// finishes, so the line always holds a move. `position` is the mover's (bag empty),
// `opponent` the other rack.
TEndGameResult SearchEndGame(const TComputerPosition& position, const TTileCounts& opponent, const TWordGraph& graph,
                             bool disabledWords, TScanControl& control,
                             TEndGameClock::time_point deadline = TEndGameClock::time_point::max(),
                             TPassesInRow passes = {});

}  // namespace kem
