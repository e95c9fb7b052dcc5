/*
 * Plays one game between two computer seats without a window and adds up each seat's points, moves
 * and thinking time. PlayDuel lends the caller's words to a fresh table, and PlayGame then loops
 * until the game is over: take the position, get a move through SeatMove, apply it, tell the
 * observer. A seat's move comes from its own source if it has one, otherwise from the search for
 * its level.
 */
#include "tools/duel.h"

#include <time.h>

#include <utility>

#include "ai/master_player.h"
#include "rules/game_setup.h"
#include "rules/turn_cycle.h"

namespace kem::tool {

namespace {

// Two seats cannot play this long without passing the game to its end.
constexpr int kMostMoves = 500;

// Every thread's: level 7 thinks on two.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Levels here count from 1 while the level constants and ChooseComputerMove count from 0, hence
// the + 1 and - 1. The two top levels are called directly so that the duel's own leaves, time
// budget and simulation settings reach them.
TMoveRecord ComputerMove(const THeadlessGame& table, const TWordGraph& graph, const TDuelSeats& seats,
                         const TComputerPosition& position) {
  TRunToEnd control;
  const int level = seats.Levels[position.Seat - 1];
  if (level == kMasterLevel + 1) {
    return ChooseMasterMove(position, graph, true, control, *seats.Leaves, seats.BudgetSeconds);
  }
  if (level == kArchmasterLevel + 1) {
    return ChooseSimulationMove(position, graph, true, control, seats.Simulation, *seats.Leaves);
  }
  return ChooseComputerMove(position, table.Words, &graph, static_cast<std::uint8_t>(level - 1), true, control);
}

// The move of the seat to move; its thinking time is added to `seconds`.
TMoveRecord SeatMove(const THeadlessGame& table, const TWordGraph& graph, const TDuelSeats& seats,
                     const TComputerPosition& position, double& seconds) {
  const TMoveSource& source = seats.Sources[position.Seat - 1];
  double took = 0;
  // A source reports its own thinking time through took; the process clock is used only for moves
  // searched here.
  if (source) {
    const TMoveRecord move = source(table.Game, table.Words, took);
    seconds += took;
    return move;
  }
  const double start = CpuSeconds();
  const TMoveRecord move = ComputerMove(table, graph, seats, position);
  seconds += CpuSeconds() - start;
  return move;
}

// False means that the game could not start or ran into the move limit. Scores are then not
// written, but moves and seconds already added to the result stay.
bool PlayGame(THeadlessGame& table, const TWordGraph& graph, const TDuelSeats& seats, std::uint32_t seed,
              const TDuelObserver& observer, TDuelResult& result) {
  for (int seat = 0; seat < 2; ++seat) table.Settings.PlayerController[seat] = kControllerComputer;
  table.Settings.DisabledWords = true;
  table.Settings.TimeForMove = kTimeForMoveUnlimited;
  table.Settings.TimeForGame = kTimeForGameUnlimited;
  TGameContext ctx = table.Context();
  if (!StartGame(ctx, seed)) return false;
  for (int moves = 0; !table.Game.GameOver; ++moves) {
    // The loop tests for the end first, so a game that ends with its 500th move still counts.
    if (moves == kMostMoves) return false;
    TDuelMove done{TakeComputerPosition(table.Game), {}, 0};
    const int seat = done.Position.Seat;
    done.Move = SeatMove(table, graph, seats, done.Position, result.Seconds[seat - 1]);
    ++result.Moves[seat - 1];
    const std::int32_t before = table.Game.Player(seat).Score;
    table.Host.ComputerFinished();
    ComputerMoveDone(ctx, done.Move);
    // The change in the mover's score: from 120 to 148 gives 28.
    done.Points = table.Game.Player(seat).Score - before;
    if (observer) observer(done);
  }
  for (int seat = 1; seat <= 2; ++seat) result.Scores[seat - 1] = table.Game.Player(seat).Score;
  return true;
}

}  // namespace

bool PlayDuel(TWordStore& words, const TWordGraph& graph, const TDuelSeats& seats, std::uint32_t seed,
              const TDuelObserver& observer, TDuelResult& result) {
  THeadlessGame table;
  // Swapping avoids copying the word list. Until the second swap the caller's store holds the
  // table's own words, so nothing else may use it during the game; it gets its words back whether
  // or not the game ended.
  std::swap(table.Words, words);
  const bool ended = PlayGame(table, graph, seats, seed, observer, result);
  std::swap(table.Words, words);
  return ended;
}

}  // namespace kem::tool
