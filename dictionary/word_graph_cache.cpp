#include "dictionary/word_graph_cache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "dictionary/byte_fields.h"
#include "dictionary/checksum.h"
#include "dictionary/word_image.h"
#include "dictionary/write_file.h"

namespace kem {
namespace {

constexpr std::array<char, 8> kMagic = {'K', 'E', 'M', 'D', 'A', 'W', 'G', '2'};
// Magic, key (5 x 8), node count, edge count, payload checksum.
constexpr std::size_t kHeaderSize = 8 + 40 + 4 + 4 + 8;
// How many of the store's sampled words a graph from outside must hold.
constexpr std::size_t kSampleWords = 1024;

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

std::vector<std::uint8_t> Payload(const TWordGraph& graph) {
  std::vector<std::uint8_t> out;
  out.reserve(graph.Bytes());
  for (const TGraphNode& node : graph.Nodes()) {
    PutField(out, node.Letters);
    PutField(out, node.First);
  }
  for (std::uint32_t child : graph.Children()) PutField(out, child);
  return out;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path, std::uintmax_t limit) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > limit) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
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
  const std::vector<std::uint8_t> payload = Payload(graph);
  std::vector<std::uint8_t> header(kMagic.size());
  std::memcpy(header.data(), kMagic.data(), kMagic.size());
  PutField(header, key.FileSize);
  PutField(header, key.FileTime);
  PutField(header, key.FileChecksum);
  PutField(header, key.WordsChecksum);
  PutField(header, key.BoardWords);
  PutField(header, static_cast<std::uint32_t>(graph.NodeCount()));
  PutField(header, static_cast<std::uint32_t>(graph.EdgeCount()));
  PutField(header, PayloadChecksum(payload.data(), payload.size()));
  return WriteFileAtomically(path, {header, payload});
}

std::optional<TWordGraph> LoadGraphCache(const std::filesystem::path& path, const TGraphKey& key,
                                         std::size_t textSize) {
  // A graph has at most one node per letter of the text, plus the root, and one edge per letter.
  const auto bytes = ReadFile(path, kHeaderSize + 12ull * (textSize + 1));
  if (!bytes || bytes->size() < kHeaderSize) return std::nullopt;
  const std::uint8_t* at = bytes->data();
  if (std::memcmp(at, kMagic.data(), kMagic.size()) != 0) return std::nullopt;
  const TGraphKey stored{GetField<std::uint64_t>(at + 8), GetField<std::int64_t>(at + 16), GetField<std::uint64_t>(at + 24),
                         GetField<std::uint64_t>(at + 32), GetField<std::uint64_t>(at + 40)};
  if (!(stored == key)) return std::nullopt;
  const std::uint64_t nodeCount = GetField<std::uint32_t>(at + 48);
  const std::uint64_t edgeCount = GetField<std::uint32_t>(at + 52);
  if (bytes->size() != kHeaderSize + nodeCount * 8 + edgeCount * 4) return std::nullopt;
  const std::uint8_t* payload = at + kHeaderSize;
  if (PayloadChecksum(payload, bytes->size() - kHeaderSize) != GetField<std::uint64_t>(at + 56)) return std::nullopt;
  std::vector<TGraphNode> nodes(nodeCount);
  for (std::uint64_t n = 0; n < nodeCount; ++n) {
    nodes[n] = {GetField<std::uint32_t>(payload + 8 * n), GetField<std::uint32_t>(payload + 8 * n + 4)};
  }
  std::vector<std::uint32_t> children(edgeCount);
  const std::uint8_t* edges = payload + 8 * nodeCount;
  for (std::uint64_t e = 0; e < edgeCount; ++e) children[e] = GetField<std::uint32_t>(edges + 4 * e);
  if (!IsSoundGraph(nodes, children)) return std::nullopt;
  return TWordGraph(std::move(nodes), std::move(children));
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
