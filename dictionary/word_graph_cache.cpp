#include "dictionary/word_graph_cache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>
#include <vector>

#include "dictionary/byte_fields.h"
#include "dictionary/cache_file.h"
#include "dictionary/checksum.h"
#include "dictionary/word_image.h"
#include "dictionary/write_file.h"

namespace kem {
namespace {

constexpr std::array<char, 8> kMagic = {'K', 'E', 'M', 'D', 'A', 'W', 'G', '3'};
// Magic, key (5 x 8), node count, edge count, word count, seal, payload checksum.
constexpr std::size_t kHeaderSize = 8 + 40 + 4 + 4 + 8 + 8 + 8;
// How many of the store's sampled words a graph from outside must hold.
constexpr std::size_t kSampleWords = 1024;
constexpr std::size_t kAhead = TWordGraph::kAheadDistance;

std::uint64_t PayloadChecksum(const std::uint8_t* bytes, std::size_t size) {
  TByteChecksum checksum;
  checksum.Add(bytes, size);
  return checksum.Value();
}

// A word of the store's sample, known by its first eight letters (the rest zero when
// it is shorter): a shorter word must be in the graph, a longer one begin a path.
// The sample is in memory already, so this reads nothing of a mapped word image.
bool HoldsSampledWord(const TWordGraph& graph, std::uint64_t sampleKey) {
  std::array<std::uint8_t, 9> letters{};
  int length = 0;
  for (int shift = 56; shift >= 0 && (sampleKey >> shift & 0xFF) != 0; shift -= 8) {
    letters[length++] = static_cast<std::uint8_t>(sampleKey >> shift);
  }
  if (length == 0) return true;  // the empty entry is no word of the board
  return length < 8 ? graph.Contains(letters.data()) : graph.HasPrefix(letters.data());
}

// The payload's bytes: nodes, children, the letters ahead and the reach, in the
// machine's order; the nodes' and children's offsets are multiples of four.
std::size_t PayloadSize(std::uint64_t nodes, std::uint64_t edges) {
  return static_cast<std::size_t>(nodes * (sizeof(TGraphNode) + 4 * kAhead + 1) + edges * 4);
}

template <typename T>
std::span<const std::uint8_t> BytesOf(const T* values, std::size_t count) {
  return {reinterpret_cast<const std::uint8_t*>(values), count * sizeof(T)};
}

// The graph's arrays as the payload at `payload` holds them.
TGraphArrays PayloadArrays(const std::uint8_t* payload, std::size_t nodes, std::size_t edges, std::uint64_t words) {
  TGraphArrays arrays;
  arrays.Nodes = reinterpret_cast<const TGraphNode*>(payload);
  arrays.NodeCount = nodes;
  arrays.Children = reinterpret_cast<const std::uint32_t*>(arrays.Nodes + nodes);
  arrays.EdgeCount = edges;
  arrays.Ahead = arrays.Children + edges;
  arrays.Reach = reinterpret_cast<const std::uint8_t*>(arrays.Ahead + nodes * kAhead);
  arrays.Words = words;
  return arrays;
}

// Whether a copy read from a file that others could write is the graph it says:
// its checksum fits, it is sound, and its counts and letters ahead are its own.
bool CheckedCopy(const TGraphArrays& arrays, const std::uint8_t* payload, std::uint64_t checksum) {
  const std::span<const TGraphNode> nodes(arrays.Nodes, arrays.NodeCount);
  const std::span<const std::uint32_t> children(arrays.Children, arrays.EdgeCount);
  if (PayloadChecksum(payload, PayloadSize(nodes.size(), children.size())) != checksum ||
      !IsSoundGraph(nodes, children)) {
    return false;
  }
  const TWordGraph own({nodes.begin(), nodes.end()}, {children.begin(), children.end()});
  const TGraphArrays& mine = own.Arrays();
  return mine.Words == arrays.Words &&
         std::equal(mine.Reach, mine.Reach + nodes.size(), arrays.Reach) &&
         std::equal(mine.Ahead, mine.Ahead + nodes.size() * kAhead, arrays.Ahead);
}

}  // namespace

std::optional<TGraphKey> GraphKeyOf(const TWordStore& store) {
  if (store.LoadedDictionary.empty()) return std::nullopt;
  return store.Key;
}

bool GraphFitsWords(const TWordGraph& graph, const TWordStore& store, const TGraphKey& key) {
  if (graph.WordCount() != key.BoardWords) return false;
  const std::size_t step = std::max<std::size_t>(1, store.Sample.size() / kSampleWords);
  for (std::size_t i = 0; i < store.Sample.size(); i += step) {
    if (!HoldsSampledWord(graph, store.Sample[i])) return false;
  }
  return true;
}

std::filesystem::path GraphCachePath(const std::filesystem::path& cacheBase) {
  std::filesystem::path path = cacheBase;
  path += ".kemgraph";
  return path;
}

bool SaveGraphCache(const std::filesystem::path& path, const TGraphKey& key, const TWordGraph& graph) {
  const TGraphArrays& arrays = graph.Arrays();
  if (!IsSoundGraph(graph.Nodes(), graph.Children())) return false;
  std::vector<std::uint8_t> payload;
  payload.reserve(PayloadSize(arrays.NodeCount, arrays.EdgeCount));
  for (const std::span<const std::uint8_t> part :
       {BytesOf(arrays.Nodes, arrays.NodeCount), BytesOf(arrays.Children, arrays.EdgeCount),
        BytesOf(arrays.Ahead, arrays.NodeCount * kAhead), BytesOf(arrays.Reach, arrays.NodeCount)}) {
    payload.insert(payload.end(), part.begin(), part.end());
  }
  const std::int64_t sealed = SealTime();
  std::vector<std::uint8_t> header(kMagic.begin(), kMagic.end());
  PutField(header, key.FileSize);
  PutField(header, key.FileTime);
  PutField(header, key.FileChecksum);
  PutField(header, key.WordsChecksum);
  PutField(header, key.BoardWords);
  PutField(header, static_cast<std::uint32_t>(arrays.NodeCount));
  PutField(header, static_cast<std::uint32_t>(arrays.EdgeCount));
  PutField(header, arrays.Words);
  PutField(header, sealed);
  PutField(header, PayloadChecksum(payload.data(), payload.size()));
  return WriteFileAtomically(path, {header, payload}, sealed);
}

std::optional<TWordGraph> LoadGraphCache(const std::filesystem::path& path, const TGraphKey& key,
                                         std::size_t textSize) {
  // A graph has at most one node per letter of the text, plus the root, and one edge per letter.
  const TCacheBytes file = ReadCacheFile(path, kHeaderSize + PayloadSize(textSize + 1, textSize + 1));
  if (!file.Bytes || file.Size < kHeaderSize) return std::nullopt;
  const std::uint8_t* at = file.Bytes.get();
  if (std::memcmp(at, kMagic.data(), kMagic.size()) != 0) return std::nullopt;
  const TGraphKey stored{GetField<std::uint64_t>(at + 8), GetField<std::int64_t>(at + 16), GetField<std::uint64_t>(at + 24),
                         GetField<std::uint64_t>(at + 32), GetField<std::uint64_t>(at + 40)};
  if (!(stored == key)) return std::nullopt;
  const std::uint32_t nodes = GetField<std::uint32_t>(at + 48);
  const std::uint32_t edges = GetField<std::uint32_t>(at + 52);
  if (nodes == 0 || file.Size != kHeaderSize + PayloadSize(nodes, edges)) return std::nullopt;
  const TGraphArrays arrays = PayloadArrays(at + kHeaderSize, nodes, edges, GetField<std::uint64_t>(at + 56));
  // A mapped graph was checked by its writer and is taken while its seal holds; a copy
  // is checked now. Either must be sound: a walk then stays within the arrays.
  if (file.Mapped ? file.ModifiedAt != GetField<std::int64_t>(at + 64)
                  : !CheckedCopy(arrays, at + kHeaderSize, GetField<std::uint64_t>(at + 72))) {
    return std::nullopt;
  }
  if (!IsSoundGraph({arrays.Nodes, arrays.NodeCount}, {arrays.Children, arrays.EdgeCount})) return std::nullopt;
  return TWordGraph(file.Bytes, arrays);
}

std::optional<TWordGraph> WordGraphFor(const TWordStore& store, GraphOrigin* origin,
                                       const std::atomic<bool>* cancel) {
  const std::optional<TGraphKey> key = GraphKeyOf(store);
  KeepWordImage(store);
  const std::filesystem::path cache = GraphCachePath(store.CacheBase);
  if (key) {
    auto graph = LoadGraphCache(cache, *key, store.TextSize);
    if (graph && GraphFitsWords(*graph, store, *key)) {
      if (origin != nullptr) *origin = GraphOrigin::Cache;
      return graph;
    }
  }
  std::optional<TWordGraph> graph = BuildWordGraph(store, cancel);
  if (origin != nullptr) *origin = GraphOrigin::Built;
  if (graph && key) SaveGraphCache(cache, *key, *graph);  // a folder we may not write is no error
  return graph;
}

}  // namespace kem
