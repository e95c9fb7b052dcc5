// The dictionary as a minimal word graph (a DAWG): every word of the store is a path
// from the root, and equal endings share their nodes. The computer's search walks it
// letter by letter instead of searching the sorted word array for each prefix.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "dictionary/word_store.h"

namespace kem {

// One node: the letters that go on from it (bit L-1 for letter code L) and where its
// children start in the child array, in letter order. The top bit of First marks
// the end of a word.
struct TGraphNode {
  std::uint32_t Letters = 0;
  std::uint32_t First = 0;
};

inline constexpr std::uint32_t kNoNode = 0xFFFFFFFF;
inline constexpr std::uint32_t kWordEndBit = 0x80000000;
// Longer entries cannot lie on the board: their first 15 letters stay a path for the
// prefixes, but no word ends there.
inline constexpr int kGraphWordLength = 15;

inline std::uint32_t LetterBit(std::uint8_t letter) { return 1u << (letter - 1); }

// Letters in a mask. std::popcount is a library call unless the whole program is built
// for processors with a bit-count instruction; on the hot path this stays inline.
constexpr int CountLetters(std::uint32_t mask) {
  mask = mask - ((mask >> 1) & 0x55555555u);
  mask = (mask & 0x33333333u) + ((mask >> 2) & 0x33333333u);
  return static_cast<int>((((mask + (mask >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}
static_assert(CountLetters(0) == 0 && CountLetters(0xFFFFFFFFu) == 32 && CountLetters(0x80000101u) == 3);

// The graph's arrays, wherever they lie: Nodes[NodeCount], Children[EdgeCount],
// Reach[NodeCount] and Ahead[NodeCount * kAheadDistance] (see TWordGraph).
struct TGraphArrays {
  const TGraphNode* Nodes = nullptr;
  std::size_t NodeCount = 0;
  const std::uint32_t* Children = nullptr;
  std::size_t EdgeCount = 0;
  const std::uint8_t* Reach = nullptr;
  const std::uint32_t* Ahead = nullptr;
  std::uint64_t Words = 0;  // the number of different words
};

// A value that copies cheaply: its arrays are shared and never change.
class TWordGraph {
 public:
  static constexpr int kAheadDistance = 6;
  static constexpr std::uint8_t kNoReach = 0xFF;

  TWordGraph() = default;
  // Nodes in an order where every child comes before its parent; the root is last.
  TWordGraph(std::vector<TGraphNode> nodes, std::vector<std::uint32_t> children);
  // A graph whose arrays, complete and sound, lie in `memory` (a cache file).
  TWordGraph(std::shared_ptr<const void> memory, const TGraphArrays& arrays)
      : memory_(std::move(memory)), a_(arrays) {}

  std::uint32_t Root() const { return a_.NodeCount == 0 ? kNoNode : static_cast<std::uint32_t>(a_.NodeCount - 1); }
  std::uint32_t Letters(std::uint32_t node) const { return a_.Nodes[node].Letters; }
  bool EndsWord(std::uint32_t node) const { return (a_.Nodes[node].First & kWordEndBit) != 0; }
  // The most letters that can follow `node` up to the end of a word; -1 when no word
  // ends below it (the first letters of an entry too long for the board).
  int Reach(std::uint32_t node) const { return a_.Reach[node] == kNoReach ? -1 : a_.Reach[node]; }
  // The letters that can be read `distance` letters after the next one from `node`
  // (distance 0: Letters(node)), for distances up to kAheadDistance.
  std::uint32_t LettersAhead(std::uint32_t node, int distance) const {
    return distance == 0 ? a_.Nodes[node].Letters : a_.Ahead[node * kAheadDistance + distance - 1];
  }

  // The node after `letter` (1..32), or kNoNode.
  std::uint32_t Child(std::uint32_t node, std::uint8_t letter) const {
    const TGraphNode& n = a_.Nodes[node];
    const std::uint32_t bit = LetterBit(letter);
    if ((n.Letters & bit) == 0) return kNoNode;
    return a_.Children[(n.First & ~kWordEndBit) + CountLetters(n.Letters & (bit - 1))];
  }

  // The node's children, one per bit of Letters(node), in letter order.
  const std::uint32_t* ChildList(std::uint32_t node) const {
    return a_.Children + (a_.Nodes[node].First & ~kWordEndBit);
  }

  // The node after the zero-terminated letters, or kNoNode.
  std::uint32_t Walk(std::uint32_t node, const std::uint8_t* letters) const;
  // A word of the store (15 letters at most).
  bool Contains(const std::uint8_t* word) const;
  // Some word of the store begins with the letters.
  bool HasPrefix(const std::uint8_t* letters) const;

  // The number of different words the graph holds.
  std::uint64_t WordCount() const { return a_.Words; }

  std::size_t NodeCount() const { return a_.NodeCount; }
  std::size_t EdgeCount() const { return a_.EdgeCount; }
  std::size_t Bytes() const { return a_.NodeCount * sizeof(TGraphNode) + a_.EdgeCount * sizeof(std::uint32_t); }
  std::span<const TGraphNode> Nodes() const { return {a_.Nodes, a_.NodeCount}; }
  std::span<const std::uint32_t> Children() const { return {a_.Children, a_.EdgeCount}; }
  const TGraphArrays& Arrays() const { return a_; }

 private:
  std::shared_ptr<const void> memory_;  // holds the arrays
  TGraphArrays a_;
};

// The minimal graph of the store's words in one pass over the sorted array. Empty
// entries are skipped; nullopt when the words are not in CompareWords order or hold
// a byte that is no letter code, or when `cancel` is set while it works.
std::optional<TWordGraph> BuildWordGraph(const TWordStore& store, const std::atomic<bool>* cancel = nullptr);

// Whether the arrays form a graph that can be walked safely: children in range and
// each below its parent (so no walk can loop), the root last.
bool IsSoundGraph(std::span<const TGraphNode> nodes, std::span<const std::uint32_t> children);

// The number of different words in a sound graph, counted over its arrays.
std::uint64_t CountGraphWords(std::span<const TGraphNode> nodes, std::span<const std::uint32_t> children);

}  // namespace kem
