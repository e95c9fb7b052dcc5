// The word graph kept in a file beside the dictionary, so that a game starts without
// building it again, with the arrays a search reads ready to be mapped. The file is
// checked in full when it is written; a start takes it as mapped while it is sealed
// as its writer left it (see write_file.h and cache_file.h), and checks a copy in
// full when others could have written it. A file that does not fit is built anew.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "dictionary/word_graph.h"
#include "dictionary/word_store.h"

namespace kem {

// What the cached graph was made from: the key of the store's words (their file, a
// checksum of the words, and how many different words of board length they are,
// which is the number of words in their graph).
using TGraphKey = TWordsKey;

// The key of the store's words; nullopt when they came from no file.
std::optional<TGraphKey> GraphKeyOf(const TWordStore& store);

// Whether a graph read from outside belongs to these words: it holds as many words
// as the key says and a spread part of the store's sample of words. Cheap next to a
// build; it catches a graph of another word list given under the right key.
bool GraphFitsWords(const TWordGraph& graph, const TWordStore& store, const TGraphKey& key);

// "<cache base>.kemgraph"; by default the cache base is the dictionary file.
std::filesystem::path GraphCachePath(const std::filesystem::path& cacheBase);

// Writes the graph under its key (through a temporary file and a rename, so a reader
// never sees half a file). False when the graph is not sound or the file cannot be
// written; the temporary file is then removed, so that a full disk is left no fuller.
bool SaveGraphCache(const std::filesystem::path& path, const TGraphKey& key, const TWordGraph& graph);

// The graph from the file when the file is whole, sound and made under `key`. A file
// larger than a graph of a text of `textSize` bytes can be is not even read.
std::optional<TWordGraph> LoadGraphCache(const std::filesystem::path& path, const TGraphKey& key,
                                         std::size_t textSize);

enum class GraphOrigin { Cache, Built };

// The graph of the store's words: from the cache (at the store's CacheBase) when it
// fits, else built and then cached. nullopt when the words cannot form a graph, or when `cancel`
// is set while it is built (nothing is cached then).
std::optional<TWordGraph> WordGraphFor(const TWordStore& store, GraphOrigin* origin = nullptr,
                                       const std::atomic<bool>* cancel = nullptr);

}  // namespace kem
