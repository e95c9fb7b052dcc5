// The word graph kept in a file beside the dictionary, so that a game starts without
// building it again. The file is outside input: it is checked in full and a file that
// does not fit is built anew, never trusted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "dictionary/word_graph.h"
#include "dictionary/word_store.h"

namespace kem {

// What the cached graph was made from: the dictionary file's size and time and a
// checksum of the words the store holds.
struct TGraphKey {
  std::uint64_t FileSize = 0;
  std::int64_t FileTime = 0;
  std::uint64_t WordsChecksum = 0;
  bool operator==(const TGraphKey&) const = default;
};

// The key of the store's words and the file they came from; nullopt when the file
// cannot be examined.
std::optional<TGraphKey> GraphKeyOf(const TWordStore& store);

// "<dictionary file>.kemgraph".
std::filesystem::path GraphCachePath(const std::filesystem::path& dictionary);

// Writes the graph under its key (through a temporary file and a rename, so a reader
// never sees half a file). False when the folder cannot be written.
bool SaveGraphCache(const std::filesystem::path& path, const TGraphKey& key, const TWordGraph& graph);

// The graph from the file when the file is whole, sound and made under `key`. A file
// larger than a graph of a text of `textSize` bytes can be is not even read.
std::optional<TWordGraph> LoadGraphCache(const std::filesystem::path& path, const TGraphKey& key,
                                         std::size_t textSize);

enum class GraphOrigin { Cache, Built };

// The graph of the store's words: from the cache beside its file when it fits, else
// built and then cached. nullopt only when the words cannot form a graph.
std::optional<TWordGraph> WordGraphFor(const TWordStore& store, GraphOrigin* origin = nullptr);

}  // namespace kem
