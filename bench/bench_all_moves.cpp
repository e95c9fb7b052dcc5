// The list of every move on the full dictionary: per blank count (0, 1, 2) the CPU
// time of the full list and of the ten best, each the median of five runs, over 30
// mid-game positions of seeded level-5 self-play with seeded racks; each position's
// times printed, with the median and slowest, and whether the ten best were the
// full list's first ten everywhere.
//
// The dictionary is KEM_DICTIONARY, else "slowa-win.txt" in the current folder
// (`kem-tool dict convert /usr/share/dict/polish slowa-win.txt` makes it). Without
// it every case is skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "ai/all_moves.h"
#include "ai/fast_generator.h"
#include "bench/bench_support.h"
#include "tests/self_play_boards.h"
#include "tools/cpu_time.h"

namespace kem {
namespace {

using bench::FullDictionary;
using bench::FullGraph;

int TilesOnBoard(const TComputerPosition& position) {
  return static_cast<int>(std::count_if(position.Letters.begin(), position.Letters.end(),
                                        [](std::uint8_t letter) { return letter != 0; }));
}

// Boards of two self-play games with 20 to 70 tiles laid, 30 at most.
const std::vector<TComputerPosition>& MidGameBoards() {
  static const std::vector<TComputerPosition> boards = [] {
    std::mt19937 random(4321);
    TRunToEnd control;
    const auto level5 = [&](const TComputerPosition& position) {
      TMoveRecord move = FallbackMove(position);
      FastBoardScan(position, FullGraph(), true, LevelLimits(4), control, move);
      return move;
    };
    std::vector<TComputerPosition> chosen;
    for (const TComputerPosition& board : test::SelfPlayBoards(level5, random, 3)) {
      const int tiles = TilesOnBoard(board);
      if (tiles >= 20 && tiles <= 70 && chosen.size() < 30) chosen.push_back(board);
    }
    return chosen;
  }();
  return boards;
}

double MedianOfFive(const TComputerPosition& position, int limit, std::vector<TFoundMove>& moves) {
  std::vector<double> runs;
  for (int run = 0; run < 5; ++run) {
    const double start = ThreadCpuMs();
    ListMoves(position, FullGraph(), true, limit, moves);
    runs.push_back(ThreadCpuMs() - start);
  }
  return Median(runs);
}

void AllMoves(benchmark::State& state, int blanks) {
  if (FullDictionary().Count == 0) return state.SkipWithError("no dictionary: set KEM_DICTIONARY");
  std::vector<double> full;
  std::vector<double> top;
  std::vector<double> counts;
  std::vector<TFoundMove> moves;
  moves.reserve(1 << 16);
  int headsDiffering = 0;  // the ten best must be the full list's first ten
  for (auto _ : state) {
    const auto& boards = MidGameBoards();
    for (std::size_t i = 0; i < boards.size(); ++i) {
      TComputerPosition position = boards[i];
      std::mt19937 random(500 + static_cast<std::uint32_t>(i));
      position.Rack = test::RandomRack(random, blanks, false);
      full.push_back(MedianOfFive(position, 0, moves));
      counts.push_back(static_cast<double>(moves.size()));
      const std::vector<TFoundMove> head(moves.begin(), moves.begin() + std::min<std::size_t>(10, moves.size()));
      top.push_back(MedianOfFive(position, 10, moves));
      headsDiffering += moves == head ? 0 : 1;
      std::fprintf(stderr, "%d blanks, position %2zu (%2d tiles laid): %6.0f moves, all %8.3f ms, top 10 %8.3f ms\n",
                   blanks, i, TilesOnBoard(position), counts.back(), full.back(), top.back());
    }
  }
  state.counters["positions"] = static_cast<double>(full.size());
  state.counters["heads_differing"] = headsDiffering;
  state.counters["moves_median"] = Median(counts);
  state.counters["all_median_ms"] = Median(full);
  state.counters["all_slowest_ms"] = *std::max_element(full.begin(), full.end());
  state.counters["top10_median_ms"] = Median(top);
  state.counters["top10_slowest_ms"] = *std::max_element(top.begin(), top.end());
}

BENCHMARK_CAPTURE(AllMoves, no blank, 0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AllMoves, one blank, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AllMoves, two blanks, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kem

BENCHMARK_MAIN();
