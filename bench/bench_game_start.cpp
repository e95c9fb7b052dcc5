// What a game start costs on the full word list, in CPU time of this thread: the
// first start with a new list (text read, word image and graph built and written),
// a later start (words from the image, graph from its cache), and a later start up
// to the computer's first move on the empty board.
//
//   bench_game_start [benchmark flags]   (KEM_DICTIONARY=FILE, default slowa-win.txt)
//
// The list is copied into a folder of its own, so the caches made here are private.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ai/computer_turn.h"
#include "bench/bench_support.h"
#include "dictionary/load_dictionary.h"
#include "dictionary/word_graph_cache.h"
#include "dictionary/word_image.h"
#include "tests/headless_fixture.h"
#include "tests/self_play_boards.h"
#include "tools/cpu_time.h"

namespace kem {
namespace {

std::filesystem::path gFolder;
std::string gList;

void RemoveCaches() {
  std::filesystem::remove(WordImagePath(gList));
  std::filesystem::remove(GraphCachePath(gList));
}

// Loads the words and makes their graph, as a game start and its first computer turn do.
bool StartGame(TWordStore& store, std::optional<TWordGraph>& graph, GraphOrigin& origin) {
  bench::TQuietHost host;
  if (!LoadDictionary(gList, store, host)) return false;
  graph = WordGraphFor(store, &origin);
  return graph.has_value();
}

void Measure(benchmark::State& state, bool fresh, bool firstMove) {
  if (gList.empty()) return state.SkipWithError("no dictionary: set KEM_DICTIONARY");
  double total = 0;
  for (auto _ : state) {
    if (fresh) RemoveCaches();
    if (!fresh) {
      TWordStore warm;
      std::optional<TWordGraph> graph;
      GraphOrigin origin;
      StartGame(warm, graph, origin);  // makes the caches when they are missing
    }
    const double start = ThreadCpuMs();
    TWordStore store;
    std::optional<TWordGraph> graph;
    GraphOrigin origin = GraphOrigin::Built;
    if (!StartGame(store, graph, origin)) return state.SkipWithError("load failed");
    if (firstMove) {
      TComputerPosition position = test::EmptyPosition();
      position.Rack = test::RackOf({"a", "k", "o", "t", "e", "i", "w"});
      TRunToEnd control;
      benchmark::DoNotOptimize(ChooseComputerMove(position, store, &*graph, 4, true, control));
    }
    total += ThreadCpuMs() - start;
    state.counters["from_image"] = store.Image ? 1 : 0;
    state.counters["graph_cached"] = origin == GraphOrigin::Cache ? 1 : 0;
  }
  state.counters["cpu_ms"] = total / static_cast<double>(state.iterations());
}

void FirstStartBuildsEverything(benchmark::State& state) { Measure(state, true, false); }
void LaterStart(benchmark::State& state) { Measure(state, false, false); }
void LaterStartToFirstMove(benchmark::State& state) { Measure(state, false, true); }

BENCHMARK(FirstStartBuildsEverything)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(LaterStart)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LaterStartToFirstMove)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kem

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* env = std::getenv("KEM_DICTIONARY");
  const std::filesystem::path source = env != nullptr ? env : "slowa-win.txt";
  std::string pattern = (std::filesystem::temp_directory_path() / "kem-start-XXXXXX").string();
  if (std::filesystem::is_regular_file(source) && ::mkdtemp(pattern.data()) != nullptr) {
    kem::gFolder = pattern;
    kem::gList = (kem::gFolder / "slowa-win.txt").string();
    std::filesystem::copy_file(source, kem::gList);
  } else {
    std::printf("No dictionary file (KEM_DICTIONARY): skipping.\n");
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!kem::gFolder.empty()) std::filesystem::remove_all(kem::gFolder);
  return 0;
}
