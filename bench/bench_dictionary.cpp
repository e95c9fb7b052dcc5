// The dictionary on the full word list: load time of the file as made by
// `kem-tool dict convert` (sorted) and of a shuffled copy, the load's peak memory,
// and FindWord lookups per second on one core.
//
//   bench_dictionary [benchmark flags] [DICTIONARY]   (or KEM_DICTIONARY=DICTIONARY)
//
// Skips everything when no dictionary file is given or found.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "dictionary/load_dictionary.h"
#include "dictionary/word_store.h"
#include "text/alphabet.h"

namespace {

using namespace kem;

using bench::TQuietHost;

std::string gSorted;
std::string gShuffled;

long MaxResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Loads the file once on a fresh process and reports how far the peak resident
// memory rose, against the file's size. Runs before anything else is allocated.
void ReportPeakMemory(const std::string& path) {
  TQuietHost host;
  TWordStore store;
  const long before = MaxResidentKiB();
  if (!LoadDictionary(path, store, host)) return;
  const double rise = static_cast<double>(MaxResidentKiB() - before) * 1024;
  const double size = static_cast<double>(std::filesystem::file_size(path));
  std::printf("%s: %d words, file %.1f MB, peak memory rise %.1f MB = %.2f x file size\n",
              path.c_str(), store.Count, size / 1e6, rise / 1e6, rise / size);
}

// The same lines in a fixed random order, in a file of its own.
std::string MakeShuffledCopy(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string_view> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.emplace_back(text.data() + start, end + 1 - start);
  }
  std::shuffle(lines.begin(), lines.end(), std::mt19937_64(1250));
  std::string copy = (std::filesystem::temp_directory_path() / "kem-bench-XXXXXX").string();
  const int fd = ::mkstemp(copy.data());
  if (fd < 0) return {};
  ::close(fd);
  std::ofstream out(copy, std::ios::binary | std::ios::trunc);
  for (std::string_view line : lines) out.write(line.data(), static_cast<std::streamsize>(line.size()));
  return copy;
}

void Load(benchmark::State& state, const std::string& path) {
  if (path.empty()) return state.SkipWithError("no dictionary file");
  TQuietHost host;
  TWordStore store;
  for (auto _ : state) {
    if (!LoadDictionary(path, store, host)) return state.SkipWithError("load failed");
    benchmark::DoNotOptimize(store.Count);
  }
  state.counters["words"] = store.Count;
}

void BM_LoadSorted(benchmark::State& state) { Load(state, gSorted); }
void BM_LoadShuffled(benchmark::State& state) { Load(state, gShuffled); }

// Queries of one core: half words of the store, half the same words with one letter
// changed (mostly absent), in random order.
void BM_FindWord(benchmark::State& state) {
  if (gSorted.empty()) return state.SkipWithError("no dictionary file");
  TQuietHost host;
  TWordStore store;
  if (!LoadDictionary(gSorted, store, host) || store.Count == 0) {
    return state.SkipWithError("load failed");
  }
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> pick(0, store.Count - 1);
  std::uniform_int_distribution<int> letter(1, kLetterCount);
  std::vector<std::array<std::uint8_t, 16>> queries(1 << 20);
  for (std::size_t i = 0; i < queries.size(); ++i) {
    const std::uint8_t* word = store.Word(pick(random));
    std::array<std::uint8_t, 16>& query = queries[i];
    query.fill(0);
    std::size_t length = 0;
    for (; word[length] != 0 && length < 15; ++length) query[length] = word[length];
    if (i % 2 == 1 && length > 0) query[random() % length] = static_cast<std::uint8_t>(letter(random));
  }
  std::size_t next = 0;
  std::int64_t found = 0;
  for (auto _ : state) {
    found += FindWord(store, queries[next].data());
    next = (next + 1) & (queries.size() - 1);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["found"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_LoadSorted)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LoadShuffled)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_FindWord);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string path = argc > 1 ? argv[1] : "";
  if (path.empty()) {
    if (const char* env = std::getenv("KEM_DICTIONARY")) path = env;
  }
  if (!path.empty() && std::filesystem::is_regular_file(path)) {
    ReportPeakMemory(path);
    gSorted = path;
    gShuffled = MakeShuffledCopy(path);
  } else {
    std::printf("No dictionary file (argument or KEM_DICTIONARY): skipping.\n");
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!gShuffled.empty()) std::filesystem::remove(gShuffled);
  return 0;
}
