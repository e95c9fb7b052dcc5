// What the benchmarks share: a dictionary host that stays quiet, the full game
// dictionary named by KEM_DICTIONARY (default "slowa-win.txt" in the working folder),
// its word graph, and timing by this thread's CPU time.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_host.h"
#include "dictionary/load_dictionary.h"
#include "dictionary/word_graph.h"
#include "dictionary/word_store.h"

namespace kem::bench {

// Logs nothing; a message box (a failed load) goes to stderr.
class TQuietHost final : public TDictionaryHost, private TMessageLog {
 public:
  TMessageLog& Log() override { return *this; }
  void RepaintMenu() override {}
  void ShowMessage(std::string_view text) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
  void RefreshMenu() override {}

 private:
  void AddMessage(std::string_view, MessageColor) override {}
};

// Loaded once; empty when the file is missing.
inline const TWordStore& FullDictionary() {
  static const TWordStore store = [] {
    TWordStore words;
    const char* path = std::getenv("KEM_DICTIONARY");
    TQuietHost host;
    LoadDictionary(std::filesystem::absolute(path != nullptr ? path : "slowa-win.txt").string(),
                   words, host);
    return words;
  }();
  return store;
}

// Built once; empty when the dictionary is missing.
inline const TWordGraph& FullGraph() {
  static const TWordGraph graph = BuildWordGraph(FullDictionary()).value_or(TWordGraph{});
  return graph;
}

// The machine is shared with other work: a move's time is the CPU time of this
// thread, which the others' load does not stretch.
inline double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace kem::bench
