// Two computer seats playing one game through the rules, each at its own level, one
// move after another on the caller's thread: for matches and the training of level 6.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "ai/computer_turn.h"
#include "ai/leave_table.h"
#include "ai/simulation_player.h"
#include "dictionary/word_graph.h"
#include "rules/headless_host.h"

namespace kem::tool {

// A seat's moves from elsewhere (another program): the move for the seat to move in
// `game` (played with `words`), and `seconds` the thinking time it took.
using TMoveSource = std::function<TMoveRecord(const TGameState& game, const TWordStore& words, double& seconds)>;

// Levels 1..7 of seats 1 and 2, unless the seat has a source; level 6 plays with
// `Leaves` and `BudgetSeconds`, level 7 with `Leaves` and `Simulation`.
struct TDuelSeats {
  std::array<int, 2> Levels{5, 5};
  std::array<TMoveSource, 2> Sources;
  const TLeaveTable* Leaves = &LearnedLeaves();
  double BudgetSeconds = 1.0;
  TSimulationLimits Simulation;
};

// One move as the rules took it: the position it was chosen in and the points it
// brought its seat (the end adjustments included on the last move).
struct TDuelMove {
  TComputerPosition Position;
  TMoveRecord Move;
  std::int32_t Points = 0;
};

struct TDuelResult {
  std::array<std::int32_t, 2> Scores{};
  std::array<double, 2> Seconds{};  // thinking time of each seat, CPU time of this thread
  std::array<int, 2> Moves{};
};

using TDuelObserver = std::function<void(const TDuelMove&)>;

// Plays the game dealt from `seed` to its end with `words` (lent to the game and given
// back, so that no game copies them); false when it does not end within a sane number
// of moves.
bool PlayDuel(TWordStore& words, const TWordGraph& graph, const TDuelSeats& seats, std::uint32_t seed,
              const TDuelObserver& observer, TDuelResult& result);

}  // namespace kem::tool
