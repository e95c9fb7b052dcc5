// What the benchmarks share: a dictionary host that stays quiet, the full game
// dictionary named by KEM_DICTIONARY (default "slowa-win.txt" in the working folder),
// its word graph, and timing by this thread's CPU time.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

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

}  // namespace kem::bench
