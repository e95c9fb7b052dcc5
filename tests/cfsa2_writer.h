// Test helper: writes an automaton in the CFSA2 form that accepts a set of strings
// (a plain trie laid out depth-first, so every kind of arc the format has occurs:
// NEXT arcs to the node laid out right after, addresses as v-ints of one to three
// bytes, leaf address 0, labels from the table and explicit label bytes).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kem::test {

class TCfsa2Writer {
 public:
  // The 31 labels of the table (index 1..31); other bytes are written explicitly.
  static constexpr std::string_view kTable = "abcdefghijklmnoprstuwyz;:+ABCDE";

  explicit TCfsa2Writer(bool nodeCounts = false) : nodeCounts_(nodeCounts) {}

  std::string Write(const std::set<std::string>& strings) {
    TNode root;
    for (const std::string& s : strings) Add(root, s);
    order_.clear();
    Order(&root);
    // Offsets depend on the sizes of the addresses: lay out again until they settle
    // (they only grow, so this ends).
    std::map<const TNode*, std::size_t> offsets;
    std::string arcs;
    while (true) {
      arcs = std::string("\x40^", 2) + VInt(offsets[&root]);  // the dummy node at offset 0
      std::map<const TNode*, std::size_t> placed;
      for (std::size_t i = 0; i < order_.size(); ++i) {
        placed[order_[i]] = arcs.size();
        arcs += NodeBytes(*order_[i], i + 1 < order_.size() ? order_[i + 1] : nullptr, offsets);
      }
      if (placed == offsets) break;
      offsets = placed;
    }
    std::string file = "\\fsa";
    file += '\xC6';
    file += nodeCounts_ ? '\x01' : '\x00';
    file += '\x07';
    file += static_cast<char>(kTable.size() + 1);
    file += '\0';
    file += kTable;
    return file + arcs;
  }

  static std::string VInt(std::size_t value) {
    std::string bytes;
    do {
      const auto low = static_cast<char>(value & 0x7F);
      value >>= 7;
      bytes += static_cast<char>(low | (value ? 0x80 : 0));
    } while (value);
    return bytes;
  }

 private:
  struct TNode {
    // label -> (final, child)
    std::map<unsigned char, std::pair<bool, std::unique_ptr<TNode>>> Arcs;
  };

  static void Add(TNode& node, std::string_view s) {
    auto& arc = node.Arcs[static_cast<unsigned char>(s[0])];
    if (s.size() == 1) {
      arc.first = true;
      return;
    }
    if (!arc.second) arc.second = std::make_unique<TNode>();
    Add(*arc.second, s.substr(1));
  }

  void Order(const TNode* node) {
    order_.push_back(node);
    for (const auto& [label, arc] : node->Arcs) {
      if (arc.second) Order(arc.second.get());
    }
  }

  std::string NodeBytes(const TNode& node, const TNode* next, std::map<const TNode*, std::size_t>& offsets) const {
    std::string bytes = nodeCounts_ ? VInt(300) : "";  // the count is skipped unread
    std::size_t i = 0;
    for (const auto& [label, arc] : node.Arcs) {
      const TNode* child = arc.second.get();
      std::uint8_t flags = 0;
      if (child != nullptr && child == next) flags |= 0x80;
      if (++i == node.Arcs.size()) flags |= 0x40;
      if (arc.first) flags |= 0x20;
      const std::size_t index = kTable.find(static_cast<char>(label));
      if (index != std::string_view::npos) flags |= static_cast<std::uint8_t>(index + 1);
      bytes += static_cast<char>(flags);
      if (index == std::string_view::npos) bytes += static_cast<char>(label);
      if (!(flags & 0x80)) bytes += VInt(child ? offsets[child] : 0);
    }
    return bytes;
  }

  bool nodeCounts_;
  std::vector<const TNode*> order_;
};

// A file of the header (a label table of 'z' alone) and the given arcs area.
inline std::string WithArcs(const std::string& arcs) {
  return std::string("\\fsa\xC6\x00\x07\x02\x00z", 10) + arcs;
}

// A few bytes that describe many paths: `doubling` nodes in a row, each with arcs 'a'
// and 'b' to the next, then a chain of `tail` arcs 'c'. It accepts 2^doubling strings
// (only the whole ones, or every prefix too when `prefixes`), and a walk over them
// visits 2 + 4 + ... + 2^doubling * (1 + tail) arcs. At most 16383 bytes of arcs.
inline std::string DoublingAutomaton(std::size_t doubling, std::size_t tail, bool prefixes = false) {
  std::string arcs = std::string("\x40^\x03", 3);
  const std::size_t nodes = doubling + tail;
  for (std::size_t node = 0; node < nodes; ++node) {
    const bool two = node < doubling;
    const bool final = prefixes || node + 1 == nodes;
    const std::size_t next = node + 1 < nodes ? arcs.size() + (two ? 8 : 4) : 0;  // arcs of 4 bytes
    const char low = static_cast<char>(0x80 | (next & 0x7F)), high = static_cast<char>(next >> 7);
    const char flags = static_cast<char>(final ? 0x20 : 0);
    if (two) arcs += std::string{flags, 'a', low, high};
    arcs += std::string{static_cast<char>(flags | 0x40), two ? 'b' : 'c', low, high};
  }
  return WithArcs(arcs);
}

}  // namespace kem::test
