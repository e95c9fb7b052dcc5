// The Polish morphological dictionary as the game-list filter reads it: inflating
// polish.dict out of the jar, reading and checking the automaton, and walking all of
// its entries, each timed in CPU time (the machine may be shared).
//
//   bench_morph_dictionary [benchmark flags]   (KEM_MORPH=JAR, default the installed jar)
//
// Skips everything when the jar is missing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "dictionary/morph_automaton.h"
#include "dictionary/zip_entry.h"

namespace {

using namespace kem;

const std::string& Jar() {
  static const std::string jar = [] {
    const char* path = std::getenv("KEM_MORPH");
    std::ifstream in(path != nullptr ? path : "/usr/share/java/morfologik-polish.jar", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  return jar;
}

TZipEntry Dict() { return ReadZipEntry(Jar(), "morfologik/stemming/polish/polish.dict"); }

void BM_InflateFromJar(benchmark::State& state) {
  if (!Dict().Found) return state.SkipWithError("no jar (KEM_MORPH)");
  for (auto _ : state) benchmark::DoNotOptimize(Dict());
}

void BM_ReadAndCheck(benchmark::State& state) {
  const TZipEntry entry = Dict();
  if (!entry.Found) return state.SkipWithError("no jar (KEM_MORPH)");
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(TMorphAutomaton::Read(entry.Bytes, error));
}

void BM_WalkAllEntries(benchmark::State& state) {
  std::string error;
  const std::optional<TMorphAutomaton> automaton = TMorphAutomaton::Read(Dict().Bytes, error);
  if (!automaton) return state.SkipWithError("no jar (KEM_MORPH)");
  std::size_t bytes = 0;
  for (auto _ : state) {
    automaton->ForEach([&](std::string_view entry) { bytes += entry.size(); });
  }
  state.counters["entries"] = static_cast<double>(automaton->Count());
  benchmark::DoNotOptimize(bytes);
}

BENCHMARK(BM_InflateFromJar)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ReadAndCheck)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_WalkAllEntries)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
