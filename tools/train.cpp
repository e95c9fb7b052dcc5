// kem-tool train --dict FILE --seed S --games N [--rounds R] [--json]: learns level 6's
// leave values from self-play. Each round plays N games of level 6 against itself
// (game g of round r dealt from seed S + r * N + g, no time budget, so the same seed
// gives the same games) with the table of the round before (all zeros at first), and
// fits the table to what each leave brought: the points of the seat's next move, by
// ridge regression on the leave's features. Prints the table as learned_leaves.cpp
// holds it, or with --json the figures and the table.
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "rules/move_evaluation.h"
#include "tools/commands.h"
#include "tools/duel.h"
#include "tools/tool_support.h"

namespace kem::tool {

namespace {

constexpr double kRidge = 5.0;

struct TSample {
  TLeaveFeatures Features{};
  double Points = 0;
};

struct TTrainStats {
  long long Games = 0;
  long long Moves = 0;
  std::vector<TSample> Samples;  // of the last round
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

// Solves (XᵀX + kRidge·I) w = Xᵀ(y - mean) by Gaussian elimination; rounded to
// hundredths, as the table is written.
TLeaveTable Fit(const std::vector<TSample>& samples) {
  double mean = 0;
  for (const TSample& s : samples) mean += s.Points;
  mean /= samples.empty() ? 1.0 : static_cast<double>(samples.size());
  constexpr int n = kLeaveFeatures;
  std::array<std::array<double, n + 1>, n> m{};
  for (int i = 0; i < n; ++i) m[i][i] = kRidge;
  for (const TSample& s : samples) {
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) m[i][j] += s.Features[i] * s.Features[j];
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

bool PlayRound(TWordStore& words, const TWordGraph& graph, const TLeaveTable& table, std::uint32_t firstSeed,
               long long games, TTrainStats& stats) {
  stats.Samples.clear();
  TDuelSeats seats;
  seats.Levels = {kMasterLevel + 1, kMasterLevel + 1};
  seats.Leaves = &table;
  seats.BudgetSeconds = 1e9;  // never reached: the games depend on the seed alone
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

void PrintTable(const TLeaveTable& table, const TTrainStats& stats, bool json) {
  if (json) {
    std::printf("{\"games\": %lld, \"moves\": %lld, \"samples\": %zu, \"table\": [", stats.Games, stats.Moves,
                stats.Samples.size());
    for (int i = 0; i < kLeaveFeatures; ++i) std::printf("%s%.2f", i == 0 ? "" : ", ", table[i]);
    std::printf("]}\n");
    return;
  }
  std::printf("      // blank, a ą b c ć d e ę f g h i j k l ł m n ń o ó p r s ś t u w y z ź ż\n     ");
  for (int i = 0; i <= kLetterCount; ++i) std::printf(" %.2f,", table[i]);
  std::printf("\n      // duplicate, imbalance\n      %.2f, %.2f};\n", table[kDuplicateFeature],
              table[kImbalanceFeature]);
}

}  // namespace

int TrainCommand(int argc, char** argv) {
  const auto args = ParseToolArgs(argc, argv, {"--dict", "--seed", "--games", "--rounds"}, {"--json"});
  if (!args || !args->Positional.empty() || !args->Values.contains("--dict")) {
    std::fputs("usage: kem-tool train --dict FILE --seed S --games N [--rounds R] [--json]\n", stderr);
    return 2;
  }
  const auto seed = args->Number("--seed", 0, UINT32_MAX);
  const auto games = args->Number("--games", 1, 1000000);
  const auto rounds = args->Number("--rounds", 1, 100, 2);
  if (!seed || !games || !rounds) return 2;
  const auto words = LoadToolDictionary(args->Values.find("--dict")->second);
  if (!words) return 2;
  const std::optional<TWordGraph> graph = ToolWordGraph(*words);
  if (!graph) return 2;
  TLeaveTable table{};
  TTrainStats stats;
  for (long long r = 0; r < *rounds; ++r) {
    const auto firstSeed = static_cast<std::uint32_t>(*seed + r * *games);
    if (!PlayRound(*words, *graph, table, firstSeed, *games, stats)) return 1;
    table = Fit(stats.Samples);
  }
  PrintTable(table, stats, args->Has("--json"));
  return 0;
}

}  // namespace kem::tool
