// What kem-tool selfplay and resume share: playing a game of computer seats on to its
// end (or to a move count), and printing it.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "ai/threaded_host.h"

namespace kem::tool {

struct TSelfPlayStats {
  long long Moves = 0;
  double TotalMs = 0;
  double SlowestMs = 0;
  std::vector<std::vector<std::int32_t>> Scores;  // per game, per seat in play
};

enum class TPlayOutcome { Ended, Stopped, Hung };

// Delivers the computer's moves until the game ends, or until the record holds
// `stopAfter` moves (0: no stop); Hung when a move never came.
TPlayOutcome PlayOn(TThreadedHost& host, THeadlessGame& table, TSelfPlayStats& stats,
                    std::size_t stopAfter = 0);

// Adds the game's moves and the final scores of its seats in play to the stats.
void NoteGame(const THeadlessGame& table, TSelfPlayStats& stats);

// The game's seed, its record and the final scores of the seats in play.
void PrintGame(const THeadlessGame& table);

// One JSON object: games, moves, times and the scores.
void PrintSummary(const TSelfPlayStats& stats);

}  // namespace kem::tool
