// kem-tool match --dict FILE --seed S --games N --a LEVEL --b LEVEL [--b-program PATH]
// [--ms-per-move M] [--json]: N games of two computer seats at levels A and B (1..7),
// game i dealt from seed S + i, A in seat 1 in even games and in seat 2 in odd ones.
// With --b-program, B's moves come from that kem-tool's `best` at level B (so that two
// builds can meet). Level 7 thinks for M milliseconds a move (default 2000), and level 6
// for at most M. Prints the wins, draws, A's average spread and each side's average
// thinking time per move (CPU seconds, every thread's), and with --b-program how many
// of its moves could not be played and how many of its exchanges had their tiles guessed.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "tools/commands.h"
#include "tools/duel.h"
#include "tools/program_seat.h"
#include "tools/tool_support.h"

namespace kem::tool {

namespace {

struct TMatchStats {
  long long Games = 0;
  long long WinsA = 0;
  long long WinsB = 0;
  long long SpreadA = 0;
  double Seconds[2] = {0, 0};  // A, B
  long long Moves[2] = {0, 0};
};

void Count(const TDuelResult& result, bool aFirst, TMatchStats& stats) {
  const int a = aFirst ? 0 : 1;
  const int b = 1 - a;
  const std::int32_t spread = result.Scores[a] - result.Scores[b];
  ++stats.Games;
  stats.WinsA += spread > 0;
  stats.WinsB += spread < 0;
  stats.SpreadA += spread;
  stats.Seconds[0] += result.Seconds[a];
  stats.Seconds[1] += result.Seconds[b];
  stats.Moves[0] += result.Moves[a];
  stats.Moves[1] += result.Moves[b];
}

double PerMove(double seconds, long long moves) { return moves == 0 ? 0.0 : seconds / static_cast<double>(moves); }

void Print(const TMatchStats& s, const TProgramSeat* program, bool json) {
  const long long draws = s.Games - s.WinsA - s.WinsB;
  const double spread = s.Games == 0 ? 0.0 : static_cast<double>(s.SpreadA) / static_cast<double>(s.Games);
  const double perA = PerMove(s.Seconds[0], s.Moves[0]);
  const double perB = PerMove(s.Seconds[1], s.Moves[1]);
  if (json) {
    std::printf("{\"games\": %lld, \"wins_a\": %lld, \"wins_b\": %lld, \"draws\": %lld, \"spread_a\": %.2f, "
                "\"seconds_per_move_a\": %.4f, \"seconds_per_move_b\": %.4f",
                s.Games, s.WinsA, s.WinsB, draws, spread, perA, perB);
    if (program) {
      std::printf(", \"b_unreadable\": %lld, \"b_guessed_exchanges\": %lld", program->Unreadable,
                  program->GuessedExchanges);
    }
    std::printf("}\n");
  } else {
    std::printf("games: %lld\nwins a: %lld\nwins b: %lld\ndraws: %lld\nspread a: %.2f\n"
                "seconds per move a: %.4f\nseconds per move b: %.4f\n",
                s.Games, s.WinsA, s.WinsB, draws, spread, perA, perB);
    if (program) {
      std::printf("b unreadable: %lld\nb guessed exchanges: %lld\n", program->Unreadable, program->GuessedExchanges);
    }
  }
}

// --ms-per-move: level 7's budget, and a cap on level 6's.
void LimitThinking(double seconds, TDuelSeats& seats) {
  seats.Simulation.BudgetSeconds = seconds;
  seats.BudgetSeconds = std::min(seats.BudgetSeconds, seconds);
}

}  // namespace

int MatchCommand(int argc, char** argv) {
  const auto args =
      ParseToolArgs(argc, argv, {"--dict", "--seed", "--games", "--a", "--b", "--b-program", "--ms-per-move"},
                    {"--json"});
  if (!args || !args->Positional.empty() || !args->Values.contains("--dict")) {
    std::fputs("usage: kem-tool match --dict FILE --seed S --games N --a LEVEL --b LEVEL [--b-program PATH] "
               "[--ms-per-move M] [--json]\n",
               stderr);
    return 2;
  }
  const auto seed = args->Number("--seed", 0, UINT32_MAX);
  const auto games = args->Number("--games", 1, 1000000);
  const auto levelA = args->Number("--a", 1, 7);
  const auto levelB = args->Number("--b", 1, 7);
  const auto budgetMs = args->Number("--ms-per-move", 1, 3600000, 0);
  if (!seed || !games || !levelA || !levelB || !budgetMs) return 2;
  const std::string& dictionary = args->Values.find("--dict")->second;
  const auto words = LoadToolDictionary(dictionary);
  if (!words) return 2;
  const std::optional<TWordGraph> graph = ToolWordGraph(*words);
  if (!graph) return 2;
  const int a = static_cast<int>(*levelA);
  const int b = static_cast<int>(*levelB);
  std::unique_ptr<TProgramSeat> program;
  if (const auto path = args->Values.find("--b-program"); path != args->Values.end()) {
    program = std::make_unique<TProgramSeat>(path->second, dictionary, b);
  }
  TMatchStats stats;
  for (long long g = 0; g < *games; ++g) {
    const bool aFirst = g % 2 == 0;
    TDuelSeats seats;
    seats.Levels = aFirst ? std::array<int, 2>{a, b} : std::array<int, 2>{b, a};
    if (program) seats.Sources[aFirst ? 1 : 0] = std::ref(*program);
    if (*budgetMs > 0) LimitThinking(static_cast<double>(*budgetMs) / 1000.0, seats);
    TDuelResult result;
    const auto gameSeed = static_cast<std::uint32_t>(*seed + g);
    if (!PlayDuel(*words, *graph, seats, gameSeed, nullptr, result)) {
      std::fprintf(stderr, "game from seed %u did not finish\n", gameSeed);
      return 1;
    }
    Count(result, aFirst, stats);
  }
  Print(stats, program.get(), args->Has("--json"));
  return 0;
}

}  // namespace kem::tool
