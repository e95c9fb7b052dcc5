#include "dictionary/word_graph_cache.h"

#include <algorithm>

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "dictionary/checksum.h"
#include "dictionary/write_file.h"

namespace kem {
namespace {

constexpr std::array<char, 8> kMagic = {'K', 'E', 'M', 'D', 'A', 'W', 'G', '2'};
// Magic, key (8 + 8 + 8 + 8), node count, edge count, payload checksum.
constexpr std::size_t kHeaderSize = 8 + 32 + 4 + 4 + 8;
// How many of the store's words a graph from outside must hold.
constexpr std::int32_t kSampleWords = 512;

std::uint64_t PayloadChecksum(const std::uint8_t* bytes, std::size_t size) {
  TByteChecksum checksum;
  checksum.Add(bytes, size);
  return checksum.Value();
}

std::size_t EntryLength(const std::uint8_t* entry) {
  return std::strlen(reinterpret_cast<const char*>(entry));
}

bool IsBoardWord(std::size_t length) { return length > 0 && length <= kGraphWordLength; }

template <typename T>
void Put(std::vector<std::uint8_t>& out, T value) {
  const std::size_t at = out.size();
  out.resize(at + sizeof(T));
  std::memcpy(out.data() + at, &value, sizeof(T));  // the machine is little-endian, as the file
}

template <typename T>
T Get(const std::uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof(T));
  return value;
}

std::vector<std::uint8_t> Payload(const TWordGraph& graph) {
  std::vector<std::uint8_t> out;
  out.reserve(graph.Bytes());
  for (const TGraphNode& node : graph.Nodes()) {
    Put(out, node.Letters);
    Put(out, node.First);
  }
  for (std::uint32_t child : graph.Children()) Put(out, child);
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
  std::error_code error;
  const std::filesystem::path file(store.LoadedDictionary);
  TGraphKey key;
  key.FileSize = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  key.FileTime = std::filesystem::last_write_time(file, error).time_since_epoch().count();
  if (error) return std::nullopt;
  TWordsChecksum checksum;
  const std::uint8_t* last = nullptr;  // the last word of board length
  for (std::int32_t i = 0; i < store.Count; ++i) {
    const std::uint8_t* word = store.Words[i];
    const std::size_t length = EntryLength(word);
    checksum.Add(word, length);
    if (!IsBoardWord(length)) continue;
    // Equal entries stand side by side and count once, as in the graph.
    if (last == nullptr || CompareWords(last, word) != 0) ++key.BoardWords;
    last = word;
  }
  key.WordsChecksum = checksum.Value();
  return key;
}

bool GraphFitsWords(const TWordGraph& graph, const TWordStore& store, const TGraphKey& key) {
  if (graph.WordCount() != key.BoardWords) return false;
  const std::int32_t step = std::max<std::int32_t>(1, store.Count / kSampleWords);
  for (std::int32_t i = step / 2; i < store.Count; i += step) {
    const std::uint8_t* word = store.Words[i];
    if (IsBoardWord(EntryLength(word)) && !graph.Contains(word)) return false;
  }
  return true;
}

std::filesystem::path GraphCachePath(const std::filesystem::path& dictionary) {
  std::filesystem::path path = dictionary;
  path += ".kemgraph";
  return path;
}

bool SaveGraphCache(const std::filesystem::path& path, const TGraphKey& key, const TWordGraph& graph) {
  const std::vector<std::uint8_t> payload = Payload(graph);
  std::vector<std::uint8_t> header(kMagic.size());
  std::memcpy(header.data(), kMagic.data(), kMagic.size());
  Put(header, key.FileSize);
  Put(header, key.FileTime);
  Put(header, key.WordsChecksum);
  Put(header, key.BoardWords);
  Put(header, static_cast<std::uint32_t>(graph.NodeCount()));
  Put(header, static_cast<std::uint32_t>(graph.EdgeCount()));
  Put(header, PayloadChecksum(payload.data(), payload.size()));
  return WriteFileAtomically(path, {header, payload});
}

std::optional<TWordGraph> LoadGraphCache(const std::filesystem::path& path, const TGraphKey& key,
                                         std::size_t textSize) {
  // A graph has at most one node per letter of the text, plus the root, and one edge per letter.
  const auto bytes = ReadFile(path, kHeaderSize + 12ull * (textSize + 1));
  if (!bytes || bytes->size() < kHeaderSize) return std::nullopt;
  const std::uint8_t* at = bytes->data();
  if (std::memcmp(at, kMagic.data(), kMagic.size()) != 0) return std::nullopt;
  const TGraphKey stored{Get<std::uint64_t>(at + 8), Get<std::int64_t>(at + 16), Get<std::uint64_t>(at + 24),
                         Get<std::uint64_t>(at + 32)};
  if (!(stored == key)) return std::nullopt;
  const std::uint64_t nodeCount = Get<std::uint32_t>(at + 40);
  const std::uint64_t edgeCount = Get<std::uint32_t>(at + 44);
  if (bytes->size() != kHeaderSize + nodeCount * 8 + edgeCount * 4) return std::nullopt;
  const std::uint8_t* payload = at + kHeaderSize;
  if (PayloadChecksum(payload, bytes->size() - kHeaderSize) != Get<std::uint64_t>(at + 48)) return std::nullopt;
  std::vector<TGraphNode> nodes(nodeCount);
  for (std::uint64_t n = 0; n < nodeCount; ++n) {
    nodes[n] = {Get<std::uint32_t>(payload + 8 * n), Get<std::uint32_t>(payload + 8 * n + 4)};
  }
  std::vector<std::uint32_t> children(edgeCount);
  const std::uint8_t* edges = payload + 8 * nodeCount;
  for (std::uint64_t e = 0; e < edgeCount; ++e) children[e] = Get<std::uint32_t>(edges + 4 * e);
  if (!IsSoundGraph(nodes, children)) return std::nullopt;
  return TWordGraph(std::move(nodes), std::move(children));
}

std::optional<TWordGraph> WordGraphFor(const TWordStore& store, GraphOrigin* origin,
                                       const std::atomic<bool>* cancel) {
  const std::optional<TGraphKey> key = store.LoadedDictionary.empty() ? std::nullopt : GraphKeyOf(store);
  const std::filesystem::path cache = GraphCachePath(store.LoadedDictionary);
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
