// kem-tool selfplay --dict FILE --seed S [--games G] [--level N] [--seats K] [--json]:
// G games of K computer seats through the real turn cycle, game i dealt from seed
// S + i, each printed as its game record and final scores; with --json one summary
// object instead. The same seed gives the same games.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ai/threaded_host.h"
#include "rules/game_setup.h"
#include "text/cp1250.h"
#include "tools/commands.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

struct TSelfPlayStats {
  long long Moves = 0;
  double TotalMs = 0;
  double SlowestMs = 0;
  std::vector<std::vector<std::int32_t>> Scores;  // per game, per seat in play
};

// A search may take minutes on a big dictionary; this only guards against a hang.
constexpr auto kMoveGuard = std::chrono::minutes(30);

// Plays one game to its end; false when a computer move never came.
bool PlayGame(const std::shared_ptr<const TWordStore>& words,
              const std::shared_ptr<TWordGraphSource>& graphs, std::uint32_t seed, int level,
              int seats, bool print, TSelfPlayStats& stats) {
  THeadlessGame table;
  for (int seat = 0; seat < seats; ++seat) table.Settings.PlayerController[seat] = kControllerComputer;
  table.Settings.CPULevel = static_cast<std::uint8_t>(level - 1);
  table.Settings.DisabledWords = true;
  table.Settings.TimeForMove = kTimeForMoveUnlimited;
  table.Settings.TimeForGame = kTimeForGameUnlimited;
  TThreadedHost host(table, words, graphs);
  TGameContext ctx = host.Context();
  if (!StartGame(ctx, seed)) return false;
  while (!table.Game.GameOver) {
    const auto start = std::chrono::steady_clock::now();
    if (!host.DeliverComputerMove(kMoveGuard)) return false;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    ++stats.Moves;
    stats.TotalMs += took.count();
    stats.SlowestMs = std::max(stats.SlowestMs, took.count());
  }
  auto& scores = stats.Scores.emplace_back();
  for (int seat = 1; seat <= seats; ++seat) scores.push_back(table.Game.Player(seat).Score);
  if (print) {
    std::printf("Gra (ziarno %u)\n", seed);
    for (const std::string& line : table.Record.Lines) std::printf("%s\n", Cp1250ToUtf8(line).c_str());
    for (int seat = 1; seat <= seats; ++seat) std::printf("Gracz %d: %d\n", seat, scores[seat - 1]);
    std::printf("\n");
  }
  return true;
}

void PrintSummary(const TSelfPlayStats& stats) {
  std::printf("{\"games\": %zu, \"moves\": %lld, \"total_ms\": %.1f, \"slowest_ms\": %.1f, \"scores\": [",
              stats.Scores.size(), stats.Moves, stats.TotalMs, stats.SlowestMs);
  for (std::size_t g = 0; g < stats.Scores.size(); ++g) {
    std::printf("%s[", g == 0 ? "" : ", ");
    for (std::size_t s = 0; s < stats.Scores[g].size(); ++s) {
      std::printf("%s%d", s == 0 ? "" : ", ", stats.Scores[g][s]);
    }
    std::printf("]");
  }
  std::printf("]}\n");
}

}  // namespace

int SelfPlayCommand(int argc, char** argv) {
  const auto args =
      ParseToolArgs(argc, argv, {"--dict", "--seed", "--games", "--level", "--seats"}, {"--json"});
  if (!args || !args->Positional.empty() || !args->Values.contains("--dict")) {
    std::fputs("usage: kem-tool selfplay --dict FILE --seed S [--games G] [--level N] [--seats K] [--json]\n", stderr);
    return 2;
  }
  const auto seed = args->Number("--seed", 0, UINT32_MAX);
  const auto games = args->Number("--games", 1, 1000000, 1);
  const auto level = args->Number("--level", 1, 5, 3);
  const auto seats = args->Number("--seats", 1, kSeats, 2);
  if (!seed || !games || !level || !seats) return 2;
  const auto words = LoadToolDictionary(args->Values.find("--dict")->second);
  if (!words) return 2;
  const bool json = args->Has("--json");
  TSelfPlayStats stats;
  // One graph for all the games, as the game window keeps it from game to game.
  const auto graphs = std::make_shared<TWordGraphSource>();
  for (long long g = 0; g < *games; ++g) {
    const auto gameSeed = static_cast<std::uint32_t>(*seed + g);
    if (!PlayGame(words, graphs, gameSeed, static_cast<int>(*level), static_cast<int>(*seats), !json, stats)) {
      std::fprintf(stderr, "game from seed %u did not finish\n", gameSeed);
      return 1;
    }
  }
  if (json) PrintSummary(stats);
  return 0;
}

}  // namespace kem::tool
