// kem-tool train --dict FILE --seed S --games N [--rounds R] [--ridge L] [--json]: learns level 6's
// leave values from self-play. Each round plays N games of level 6 against itself
// (game g of round r dealt from seed S + r * N + g, each move by equity alone, so the
// same seed gives the same games) with the table of the round before (all zeros at first), and
// fits the table to what each leave of every round so far brought: the points of the seat's next move, by
// ridge regression on the leave's features (each letter's first copy and each further
// copy, and the vowel-consonant imbalance) with weight L (default 5), which holds a
// rarely kept feature near 0. Prints the table as learned_leaves.cpp
// holds it, or with --json the figures and the table.
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ai/master_player.h"
#include "rules/move_evaluation.h"
#include "tools/commands.h"
#include "tools/duel.h"
#include "tools/tool_support.h"

namespace kem::tool {

namespace {


struct TSample {
  TLeaveFeatures Features{};
  double Points = 0;
};

struct TTrainStats {
  long long Games = 0;
  long long Moves = 0;
  std::vector<TSample> Samples;  // of every round so far
};

// What stays on the rack after the move: the slots that keep their tile.
TTileCounts KeptTiles(const TDuelMove& move) {
  TTileCounts kept{};
  for (int i = 0; i < kRackSize; ++i) {
    const std::uint8_t tile = move.Position.Rack[i];
    if (tile <= kLetterCount && move.Move.Slots[i].State == kSlotInRack) ++kept[tile];
  }
  return kept;
}

// Pairs each move made with tiles still to draw with the points of its seat's next move.
class TSampleCollector {
 public:
  explicit TSampleCollector(std::vector<TSample>& samples) : samples_(samples) {}
  void operator()(const TDuelMove& move) {
    const int seat = move.Position.Seat - 1;
    if (pending_[seat]) {
      pending_[seat]->Points = move.Points;
      samples_.push_back(*pending_[seat]);
      pending_[seat].reset();
    }
    if (move.Position.BagCount >= kExchangeMinBag) pending_[seat] = TSample{LeaveFeatures(KeptTiles(move)), 0};
  }

 private:
  std::vector<TSample>& samples_;
  std::array<std::optional<TSample>, 2> pending_;
};

// Solves (XᵀX + ridge·I) w = Xᵀ(y - mean) by Gaussian elimination; rounded to
// hundredths, as the table is written. A leave has few features, so only those of each
// sample are summed.
TLeaveTable Fit(const std::vector<TSample>& samples, double ridge) {
  double mean = 0;
  for (const TSample& s : samples) mean += s.Points;
  mean /= samples.empty() ? 1.0 : static_cast<double>(samples.size());
  constexpr int n = kLeaveFeatures;
  std::vector<std::array<double, n + 1>> m(n);
  for (int i = 0; i < n; ++i) m[i][i] = ridge;
  std::vector<int> used;
  for (const TSample& s : samples) {
    used.clear();
    for (int i = 0; i < n; ++i) {
      if (s.Features[i] != 0) used.push_back(i);
    }
    for (const int i : used) {
      for (const int j : used) m[i][j] += s.Features[i] * s.Features[j];
      m[i][n] += s.Features[i] * (s.Points - mean);
    }
  }
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r) {
      if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
    }
    std::swap(m[col], m[pivot]);
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      const double f = m[r][col] / m[col][col];
      for (int c = col; c <= n; ++c) m[r][c] -= f * m[col][c];
    }
  }
  TLeaveTable table{};
  for (int i = 0; i < n; ++i) table[i] = std::round(m[i][n] / m[i][i] * 100.0) / 100.0;
  return table;
}

// Level 6's move by equity alone, without its look-ahead and end-game search: the
// samples are taken with tiles to draw, and the games go on fast and the same for
// the same seed.
TMoveSource EquitySeat(const TWordGraph& graph, const TLeaveTable& table) {
  return [&graph, &table](const TGameState& game, const TWordStore&, double& seconds) {
    seconds = 0;
    TRunToEnd control;
    const TComputerPosition position = TakeComputerPosition(game);
    const std::vector<TMasterCandidate> best = MasterCandidates(position, graph, true, control, 1, table);
    return best.empty() ? FallbackMove(position) : best.front().Move;
  };
}

bool PlayRound(TWordStore& words, const TWordGraph& graph, const TLeaveTable& table, std::uint32_t firstSeed,
               long long games, TTrainStats& stats) {
  TDuelSeats seats;
  seats.Sources = {EquitySeat(graph, table), EquitySeat(graph, table)};
  for (long long g = 0; g < games; ++g) {
    TSampleCollector collect(stats.Samples);
    TDuelResult result;
    const auto seed = static_cast<std::uint32_t>(firstSeed + g);
    if (!PlayDuel(words, graph, seats, seed, std::ref(collect), result)) {
      std::fprintf(stderr, "game from seed %u did not finish\n", seed);
      return false;
    }
    ++stats.Games;
    stats.Moves += result.Moves[0] + result.Moves[1];
  }
  return true;
}

void PrintRow(const char* title, const TLeaveTable& table, int first, int count) {
  std::printf("      // %s\n     ", title);
  for (int i = first; i < first + count; ++i) std::printf(" %.2f,", table[i]);
  std::printf("\n");
}

void PrintTable(const TLeaveTable& table, const TTrainStats& stats, bool json) {
  if (json) {
    std::printf("{\"games\": %lld, \"moves\": %lld, \"samples\": %zu, \"table\": [", stats.Games, stats.Moves,
                stats.Samples.size());
    for (int i = 0; i < kLeaveFeatures; ++i) std::printf("%s%.2f", i == 0 ? "" : ", ", table[i]);
    std::printf("]}\n");
    return;
  }
  PrintRow("first copy: blank, a ą b c ć d e ę f g h i j k l ł m n ń o ó p r s ś t u w y z ź ż", table, 0,
           kCopyFeatures);
  PrintRow("each further copy", table, kExtraCopyFeature, kCopyFeatures);
  std::printf("      // imbalance\n      %.2f};\n", table[kImbalanceFeature]);
}

}  // namespace

int TrainCommand(int argc, char** argv) {
  const auto args = ParseToolArgs(argc, argv, {"--dict", "--seed", "--games", "--rounds", "--ridge"}, {"--json"});
  if (!args || !args->Positional.empty() || !args->Values.contains("--dict")) {
    std::fputs("usage: kem-tool train --dict FILE --seed S --games N [--rounds R] [--ridge L] [--json]\n", stderr);
    return 2;
  }
  const auto seed = args->Number("--seed", 0, UINT32_MAX);
  const auto games = args->Number("--games", 1, 1000000);
  const auto rounds = args->Number("--rounds", 1, 100, 2);
  const auto ridge = args->Number("--ridge", 0, 1000000, 5);
  if (!seed || !games || !rounds || !ridge) return 2;
  const auto words = LoadToolDictionary(args->Values.find("--dict")->second);
  if (!words) return 2;
  const std::optional<TWordGraph> graph = ToolWordGraph(*words);
  if (!graph) return 2;
  TLeaveTable table{};
  TTrainStats stats;
  for (long long r = 0; r < *rounds; ++r) {
    const auto firstSeed = static_cast<std::uint32_t>(*seed + r * *games);
    if (!PlayRound(*words, *graph, table, firstSeed, *games, stats)) return 1;
    table = Fit(stats.Samples, static_cast<double>(*ridge));
  }
  PrintTable(table, stats, args->Has("--json"));
  return 0;
}

}  // namespace kem::tool
