/*
 * Runs a game of computer seats move by move and reports on it. PlayOn adds the times to the
 * stats, and NoteGame adds moves and scores once the game is over, so it should be called once per
 * game, before PrintSummary. PrintGame needs only the table.
 */
#include "tools/selfplay_game.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "text/cp1250.h"

namespace kem::tool {
namespace {

// A search may take minutes on a big dictionary; this only guards against a hang.
constexpr auto kMoveGuard = std::chrono::minutes(30);

}  // namespace

TPlayOutcome PlayOn(TThreadedHost& host, THeadlessGame& table, TSelfPlayStats& stats,
                    std::size_t stopAfter) {
  while (!table.Game.GameOver) {
    // The limit counts the whole record, not just moves made in this call: with 4 moves already
    // there and a limit of 10, play stops once it holds 10. A game that ends exactly at the limit
    // returns Ended.
    if (stopAfter != 0 && table.Record.Moves.size() >= stopAfter) return TPlayOutcome::Stopped;
    const auto start = std::chrono::steady_clock::now();
    if (!host.DeliverComputerMove(kMoveGuard)) return TPlayOutcome::Hung;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    stats.TotalMs += took.count();
    stats.SlowestMs = std::max(stats.SlowestMs, took.count());
  }
  return TPlayOutcome::Ended;
}

void NoteGame(const THeadlessGame& table, TSelfPlayStats& stats) {
  stats.Moves += static_cast<long long>(table.Record.Moves.size());
  // One row per game is added even when it stays empty, since PrintSummary takes the number of
  // games from the number of rows.
  auto& scores = stats.Scores.emplace_back();
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (SeatInPlay(table.Settings, seat)) scores.push_back(table.Game.Player(seat).Score);
  }
}

void PrintGame(const THeadlessGame& table) {
  std::printf("Gra (ziarno %u)\n", table.Record.StartSeed);
  for (const std::string& line : table.Record.Lines) std::printf("%s\n", Cp1250ToUtf8(line).c_str());
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (SeatInPlay(table.Settings, seat)) std::printf("Gracz %d: %d\n", seat, table.Game.Player(seat).Score);
  }
  std::printf("\n");
}

void PrintSummary(const TSelfPlayStats& stats) {
  std::printf("{\"games\": %zu, \"moves\": %lld, \"total_ms\": %.1f, \"slowest_ms\": %.1f, \"scores\": [",
              stats.Scores.size(), stats.Moves, stats.TotalMs, stats.SlowestMs);
  for (std::size_t g = 0; g < stats.Scores.size(); ++g) {
    // Separators go before each item but the first, giving for example [[210, 195], [180, 240]].
    std::printf("%s[", g == 0 ? "" : ", ");
    for (std::size_t s = 0; s < stats.Scores[g].size(); ++s) {
      std::printf("%s%d", s == 0 ? "" : ", ", stats.Scores[g][s]);
    }
    std::printf("]");
  }
  std::printf("]}\n");
}

}  // namespace kem::tool
