// The game's move generator on the full dictionary, beside the reference it must
// agree with: the word graph's build, size and cached load; per blank count the
// CPU time per move at level 5 over fixed positions (empty boards and boards of seeded
// self-play), each position's time printed, with the median and slowest; and a
// longer run checking that both choose the same record.
//
// The dictionary is KEM_DICTIONARY, else "slowa-win.txt" in the current folder
// (`kem-tool dict convert /usr/share/dict/polish slowa-win.txt` makes it). Without
// it every case is skipped. KEM_NO_REFERENCE=1 leaves the reference out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ai/fast_generator.h"
#include "ai/reference_generator.h"
#include "bench/bench_support.h"
#include "dictionary/load_dictionary.h"
#include "dictionary/word_graph_cache.h"
#include "tests/self_play_boards.h"
#include "tools/cpu_time.h"

namespace kem {
namespace {

using bench::FullDictionary;
using bench::FullGraph;

bool ReferenceWanted() {
  const char* off = std::getenv("KEM_NO_REFERENCE");
  return off == nullptr || std::string(off) != "1";
}

TMoveRecord Fast(const TComputerPosition& position, bool disabledWords = true, int level = 4) {
  TRunToEnd control;
  TMoveRecord move = FallbackMove(position);
  FastBoardScan(position, FullGraph(), disabledWords, LevelLimits(static_cast<std::uint8_t>(level)), control, move);
  return move;
}

TMoveRecord Reference(const TComputerPosition& position, bool disabledWords = true, int level = 4) {
  TRunToEnd control;
  TMoveRecord move = FallbackMove(position);
  ReferenceBoardScan(position, FullDictionary(), disabledWords, LevelLimits(static_cast<std::uint8_t>(level)),
                     control, move);
  return move;
}

// Three empty boards and 27 boards of seeded level-5 self-play, at every stage of
// the games; each with its own seeded rack.
const std::vector<TComputerPosition>& FixedBoards() {
  static const std::vector<TComputerPosition> boards = [] {
    std::mt19937 random(1234);
    const std::vector<TComputerPosition> played =
        test::SelfPlayBoards([](const TComputerPosition& p) { return Fast(p); }, random, 2);
    std::vector<TComputerPosition> chosen(3, test::EmptyPosition());
    for (std::size_t i = 0; chosen.size() < 30 && i < played.size(); i += std::max<std::size_t>(1, played.size() / 27)) {
      chosen.push_back(played[i]);
    }
    return chosen;
  }();
  return boards;
}

TComputerPosition WithRack(TComputerPosition position, int blanks, std::uint32_t seed) {
  std::mt19937 random(seed);
  position.Rack = test::RandomRack(random, blanks, false);
  position.BagCount = 50;
  return position;
}

void GraphBuild(benchmark::State& state) {
  if (FullDictionary().Count == 0) return state.SkipWithError("no dictionary: set KEM_DICTIONARY");
  for (auto _ : state) benchmark::DoNotOptimize(BuildWordGraph(FullDictionary()));
  state.counters["words"] = FullDictionary().Count;
  state.counters["nodes"] = static_cast<double>(FullGraph().NodeCount());
  state.counters["edges"] = static_cast<double>(FullGraph().EdgeCount());
  state.counters["MiB"] = static_cast<double>(FullGraph().Bytes()) / (1 << 20);
}

// What a game start costs once the cache exists: the key (with its checksum of the
// words) and the checked read of the file.
void GraphCachedLoad(benchmark::State& state) {
  if (FullDictionary().Count == 0) return state.SkipWithError("no dictionary: set KEM_DICTIONARY");
  WordGraphFor(FullDictionary());  // makes the cache when it is missing
  for (auto _ : state) {
    GraphOrigin origin = GraphOrigin::Built;
    benchmark::DoNotOptimize(WordGraphFor(FullDictionary(), &origin));
    if (origin != GraphOrigin::Cache) return state.SkipWithError("the cache was not used");
  }
}

// Level 5 on the fixed positions with `blanks` blanks: the fast search's median of
// five runs per position, and the reference once beside it.
void MovesAtLevel5(benchmark::State& state, int blanks) {
  if (FullDictionary().Count == 0) return state.SkipWithError("no dictionary: set KEM_DICTIONARY");
  std::vector<double> fast;
  std::vector<double> reference;
  int disagreements = 0;
  for (auto _ : state) {
    const auto& boards = FixedBoards();
    for (std::size_t i = 0; i < boards.size(); ++i) {
      const TComputerPosition position = WithRack(boards[i], blanks, 100 + static_cast<std::uint32_t>(i));
      std::vector<double> runs;
      TMoveRecord fastMove;
      for (int run = 0; run < 5; ++run) {
        const double start = ThreadCpuMs();
        fastMove = Fast(position);
        runs.push_back(ThreadCpuMs() - start);
      }
      fast.push_back(Median(runs));
      double referenceMs = 0;
      if (ReferenceWanted()) {
        const double start = ThreadCpuMs();
        disagreements += Reference(position) == fastMove ? 0 : 1;
        referenceMs = ThreadCpuMs() - start;
        reference.push_back(referenceMs);
      }
      std::fprintf(stderr, "%d blanks, position %2zu: fast %8.3f ms, reference %9.1f ms\n", blanks, i,
                   fast.back(), referenceMs);
    }
  }
  state.counters["median_ms"] = Median(fast);
  state.counters["slowest_ms"] = *std::max_element(fast.begin(), fast.end());
  if (!reference.empty()) {
    state.counters["ref_median_ms"] = Median(reference);
    state.counters["speedup_of_medians"] = Median(reference) / Median(fast);
    state.counters["disagreements"] = disagreements;
  }
}

// Positions of self-play with random racks (0, 1 or 2 blanks), levels and settings:
// the two searches must choose the same record everywhere.
void FullDictionaryAgreement(benchmark::State& state) {
  if (FullDictionary().Count == 0) return state.SkipWithError("no dictionary: set KEM_DICTIONARY");
  if (!ReferenceWanted()) return state.SkipWithError("KEM_NO_REFERENCE=1");
  int agreed = 0;
  int disagreed = 0;
  for (auto _ : state) {
    std::mt19937 random(99);
    const std::vector<TComputerPosition> boards =
        test::SelfPlayBoards([](const TComputerPosition& p) { return Fast(p); }, random, 13);
    for (std::size_t i = 0; i < boards.size() && agreed + disagreed < static_cast<int>(state.range(0)); ++i) {
      TComputerPosition position = boards[i];
      // Mostly no blank: with blanks the reference takes seconds per move.
      const int blanks = i % 10 == 0 ? 2 : i % 10 == 5 ? 1 : 0;
      position.Rack = test::RandomRack(random, blanks, true);
      position.BagCount = static_cast<std::int32_t>(random() % 60);
      const int level = static_cast<int>(random() % 5);
      const bool disabledWords = random() % 2 == 0;
      const bool same = Fast(position, disabledWords, level) == Reference(position, disabledWords, level);
      (same ? agreed : disagreed) += 1;
      if (!same) std::fprintf(stderr, "disagreement at board %zu, level %d\n", i, level + 1);
    }
  }
  state.counters["positions"] = agreed + disagreed;
  state.counters["disagreements"] = disagreed;
}

BENCHMARK(GraphBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GraphCachedLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(MovesAtLevel5, no blank, 0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(MovesAtLevel5, one blank, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(MovesAtLevel5, two blanks, 2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FullDictionaryAgreement)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kem

BENCHMARK_MAIN();
