// The dictionary as a minimal word graph (a DAWG): every word of the store is a path
// from the root, and equal endings share their nodes. The computer's search walks it
// letter by letter instead of searching the sorted word array for each prefix.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <optional>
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

class TWordGraph {
 public:
  TWordGraph() = default;
  // Nodes in an order where every child comes before its parent; the root is last.
  TWordGraph(std::vector<TGraphNode> nodes, std::vector<std::uint32_t> children);

  std::uint32_t Root() const { return nodes_.empty() ? kNoNode : static_cast<std::uint32_t>(nodes_.size() - 1); }
  std::uint32_t Letters(std::uint32_t node) const { return nodes_[node].Letters; }
  bool EndsWord(std::uint32_t node) const { return (nodes_[node].First & kWordEndBit) != 0; }
  // The most letters that can follow `node` up to the end of a word; -1 when no word
  // ends below it (the first letters of an entry too long for the board).
  int Reach(std::uint32_t node) const { return reach_[node] == kNoReach ? -1 : reach_[node]; }
  // The letters that can be read `distance` letters after the next one from `node`
  // (distance 0: Letters(node)), for distances up to kAheadDistance.
  std::uint32_t LettersAhead(std::uint32_t node, int distance) const {
    return distance == 0 ? nodes_[node].Letters : ahead_[node * kAheadDistance + distance - 1];
  }
  static constexpr int kAheadDistance = 6;

  // The node after `letter` (1..32), or kNoNode.
  std::uint32_t Child(std::uint32_t node, std::uint8_t letter) const {
    const TGraphNode& n = nodes_[node];
    const std::uint32_t bit = LetterBit(letter);
    if ((n.Letters & bit) == 0) return kNoNode;
    return children_[(n.First & ~kWordEndBit) + CountLetters(n.Letters & (bit - 1))];
  }

  // The node's children, one per bit of Letters(node), in letter order.
  const std::uint32_t* ChildList(std::uint32_t node) const {
    return children_.data() + (nodes_[node].First & ~kWordEndBit);
  }

  // The node after the zero-terminated letters, or kNoNode.
  std::uint32_t Walk(std::uint32_t node, const std::uint8_t* letters) const;
  // A word of the store (15 letters at most).
  bool Contains(const std::uint8_t* word) const;
  // Some word of the store begins with the letters.
  bool HasPrefix(const std::uint8_t* letters) const;

  // The number of different words the graph holds.
  std::uint64_t WordCount() const;

  std::size_t NodeCount() const { return nodes_.size(); }
  std::size_t EdgeCount() const { return children_.size(); }
  std::size_t Bytes() const { return nodes_.size() * sizeof(TGraphNode) + children_.size() * sizeof(std::uint32_t); }
  const std::vector<TGraphNode>& Nodes() const { return nodes_; }
  const std::vector<std::uint32_t>& Children() const { return children_; }

 private:
  static constexpr std::uint8_t kNoReach = 0xFF;

  std::vector<TGraphNode> nodes_;
  std::vector<std::uint32_t> children_;
  std::vector<std::uint8_t> reach_;  // per node, see Reach
  std::vector<std::uint32_t> ahead_;  // per node and distance 1.., see LettersAhead
};

// The minimal graph of the store's words in one pass over the sorted array. Empty
// entries are skipped; nullopt when the words are not in CompareWords order or hold
// a byte that is no letter code, or when `cancel` is set while it works.
std::optional<TWordGraph> BuildWordGraph(const TWordStore& store, const std::atomic<bool>* cancel = nullptr);

// Whether the arrays form a graph that can be walked safely: children in range and
// each below its parent (so no walk can loop), the root last.
bool IsSoundGraph(const std::vector<TGraphNode>& nodes, const std::vector<std::uint32_t>& children);

}  // namespace kem
