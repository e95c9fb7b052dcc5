#include "dictionary/word_graph.h"

#include <array>

namespace kem {

namespace {

// The arrays of a graph built in memory.
struct TOwnArrays {
  std::vector<TGraphNode> Nodes;
  std::vector<std::uint32_t> Children;
  std::vector<std::uint8_t> Reach;
  std::vector<std::uint32_t> Ahead;
};

// Fills Reach and Ahead. Children come before their parents, so what lies below each
// child is known in time.
void AddReachAndAhead(TOwnArrays& own) {
  constexpr int kAhead = TWordGraph::kAheadDistance;
  own.Reach.assign(own.Nodes.size(), TWordGraph::kNoReach);
  own.Ahead.assign(own.Nodes.size() * kAhead, 0);
  for (std::uint32_t n = 0; n < own.Nodes.size(); ++n) {
    const TGraphNode& node = own.Nodes[n];
    int reach = (node.First & kWordEndBit) != 0 ? 0 : -1;
    const std::uint32_t* kids = own.Children.data() + (node.First & ~kWordEndBit);
    for (int i = 0; i < CountLetters(node.Letters); ++i) {
      const std::uint32_t child = kids[i];
      const int below = own.Reach[child] == TWordGraph::kNoReach ? -1 : own.Reach[child];
      if (below >= 0 && below + 1 > reach) reach = below + 1;
      own.Ahead[n * kAhead] |= own.Nodes[child].Letters;
      for (int distance = 2; distance <= kAhead; ++distance) {
        own.Ahead[n * kAhead + distance - 1] |= own.Ahead[child * kAhead + distance - 2];
      }
    }
    if (reach >= 0) own.Reach[n] = static_cast<std::uint8_t>(reach);
  }
}

TGraphArrays ArraysOf(const TOwnArrays& own, std::uint64_t words) {
  return {own.Nodes.data(), own.Nodes.size(), own.Children.data(), own.Children.size(),
          own.Reach.data(), own.Ahead.data(), words};
}

}  // namespace

TWordGraph::TWordGraph(std::vector<TGraphNode> nodes, std::vector<std::uint32_t> children) {
  auto own = std::make_shared<TOwnArrays>();
  own->Nodes = std::move(nodes);
  own->Children = std::move(children);
  AddReachAndAhead(*own);
  a_ = ArraysOf(*own, CountGraphWords(own->Nodes, own->Children));
  memory_ = std::move(own);
}

std::uint32_t TWordGraph::Walk(std::uint32_t node, const std::uint8_t* letters) const {
  for (; node != kNoNode && *letters != 0; ++letters) {
    if (*letters > 32) return kNoNode;
    node = Child(node, *letters);
  }
  return node;
}

bool TWordGraph::Contains(const std::uint8_t* word) const {
  if (Root() == kNoNode) return false;
  const std::uint32_t node = Walk(Root(), word);
  return node != kNoNode && EndsWord(node);
}

bool TWordGraph::HasPrefix(const std::uint8_t* letters) const {
  return Root() != kNoNode && Walk(Root(), letters) != kNoNode;
}

namespace {

// A node still on the path of the last word: its children are final except the last.
struct TOpenNode {
  bool End = false;
  int Count = 0;
  std::array<std::uint8_t, 32> Letters{};
  std::array<std::uint32_t, 32> Kids{};
};

// Incremental minimisation over sorted input: when the next word leaves a node of
// the path, that node can never change again, so it is replaced by an equal node
// already made (found in a hash table of the final nodes) or becomes a new one.
class TGraphBuilder {
 public:
  explicit TGraphBuilder(std::size_t words) {
    nodes_.reserve(words / 4 + 16);
    children_.reserve(words / 2 + 16);
    table_.assign(1024, kNoNode);
  }

  bool Add(const std::uint8_t* word);
  TWordGraph Finish();

 private:
  std::uint32_t Close(const TOpenNode& open);
  std::uint64_t Hash(const TOpenNode& open) const;
  std::uint64_t HashOf(std::uint32_t node) const;
  bool Same(std::uint32_t node, const TOpenNode& open) const;
  void Insert(std::uint32_t node);
  void CloseDownTo(int depth);

  std::vector<TGraphNode> nodes_;
  std::vector<std::uint32_t> children_;
  std::vector<std::uint32_t> table_;  // open addressing, kNoNode for a free cell
  std::array<TOpenNode, kGraphWordLength + 1> path_{};
  std::array<std::uint8_t, kGraphWordLength> last_{};
  int depth_ = 0;
};

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  return hash * 0xFF51AFD7ED558CCDull;
}

std::uint64_t TGraphBuilder::Hash(const TOpenNode& open) const {
  std::uint64_t hash = open.End ? 1 : 2;
  for (int i = 0; i < open.Count; ++i) hash = Mix(Mix(hash, open.Letters[i]), open.Kids[i]);
  return hash;
}

std::uint64_t TGraphBuilder::HashOf(std::uint32_t node) const {
  const TGraphNode& n = nodes_[node];
  std::uint64_t hash = (n.First & kWordEndBit) != 0 ? 1 : 2;
  std::uint32_t at = n.First & ~kWordEndBit;
  for (std::uint32_t letters = n.Letters; letters != 0; letters &= letters - 1) {
    const auto letter = static_cast<std::uint8_t>(std::countr_zero(letters) + 1);
    hash = Mix(Mix(hash, letter), children_[at++]);
  }
  return hash;
}

bool TGraphBuilder::Same(std::uint32_t node, const TOpenNode& open) const {
  const TGraphNode& n = nodes_[node];
  if (((n.First & kWordEndBit) != 0) != open.End || std::popcount(n.Letters) != open.Count) return false;
  const std::uint32_t at = n.First & ~kWordEndBit;
  for (int i = 0; i < open.Count; ++i) {
    if ((n.Letters & LetterBit(open.Letters[i])) == 0 || children_[at + i] != open.Kids[i]) return false;
  }
  return true;
}

void TGraphBuilder::Insert(std::uint32_t node) {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t cell = HashOf(node) & mask;; cell = (cell + 1) & mask) {
    if (table_[cell] == kNoNode) {
      table_[cell] = node;
      return;
    }
  }
}

std::uint32_t TGraphBuilder::Close(const TOpenNode& open) {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t cell = Hash(open) & mask; table_[cell] != kNoNode; cell = (cell + 1) & mask) {
    if (Same(table_[cell], open)) return table_[cell];
  }
  TGraphNode node;
  node.First = static_cast<std::uint32_t>(children_.size()) | (open.End ? kWordEndBit : 0);
  for (int i = 0; i < open.Count; ++i) {
    node.Letters |= LetterBit(open.Letters[i]);
    children_.push_back(open.Kids[i]);
  }
  const auto id = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back(node);
  if (nodes_.size() * 2 > table_.size()) {
    table_.assign(table_.size() * 2, kNoNode);
    for (std::uint32_t n = 0; n < nodes_.size(); ++n) Insert(n);
  } else {
    Insert(id);
  }
  return id;
}

// Finalises the path's nodes below `depth`, each becoming its parent's last child.
void TGraphBuilder::CloseDownTo(int depth) {
  for (; depth_ > depth; --depth_) {
    TOpenNode& parent = path_[depth_ - 1];
    parent.Kids[parent.Count - 1] = Close(path_[depth_]);
  }
}

bool TGraphBuilder::Add(const std::uint8_t* word) {
  int length = 0;
  while (word[length] != 0 && length < kGraphWordLength) {
    if (word[length] > 32) return false;
    ++length;
  }
  if (length == 0) return true;
  const bool end = word[length] == 0;
  int common = 0;
  while (common < length && common < depth_ && word[common] == last_[common]) ++common;
  // Sorted input only ever leaves the path for a greater letter, or extends it.
  if (common < depth_ && (common == length || word[common] < last_[common])) return false;
  CloseDownTo(common);
  for (; depth_ < length; ++depth_) {
    TOpenNode& parent = path_[depth_];
    parent.Letters[parent.Count] = word[depth_];
    parent.Kids[parent.Count++] = kNoNode;
    last_[depth_] = word[depth_];
    path_[depth_ + 1] = TOpenNode{};
  }
  path_[length].End = path_[length].End || end;
  return true;
}

TWordGraph TGraphBuilder::Finish() {
  CloseDownTo(0);
  // The root is last: a finite word list never makes it equal to a node below it.
  Close(path_[0]);
  return TWordGraph(std::move(nodes_), std::move(children_));
}

}  // namespace

std::optional<TWordGraph> BuildWordGraph(const TWordStore& store, const std::atomic<bool>* cancel) {
  TGraphBuilder builder(static_cast<std::size_t>(store.Count));
  for (std::int32_t i = 0; i < store.Count; ++i) {
    if (!builder.Add(store.Word(i))) return std::nullopt;
    // A few thousand words take well under a millisecond.
    if (cancel != nullptr && i % 4096 == 0 && cancel->load(std::memory_order_relaxed)) return std::nullopt;
  }
  return builder.Finish();
}

bool IsSoundGraph(std::span<const TGraphNode> nodes, std::span<const std::uint32_t> children) {
  if (nodes.empty() || nodes.size() >= kWordEndBit) return false;
  for (std::uint32_t n = 0; n < nodes.size(); ++n) {
    const std::uint64_t first = nodes[n].First & ~kWordEndBit;
    const int count = CountLetters(nodes[n].Letters);
    if (first + static_cast<std::uint64_t>(count) > children.size()) return false;
    for (int i = 0; i < count; ++i) {
      if (children[first + i] >= n) return false;
    }
  }
  return true;
}

std::uint64_t CountGraphWords(std::span<const TGraphNode> nodes, std::span<const std::uint32_t> children) {
  // Children come before their parents: one pass counts the words below every node.
  std::vector<std::uint64_t> below(nodes.size());
  for (std::uint32_t n = 0; n < nodes.size(); ++n) {
    below[n] = (nodes[n].First & kWordEndBit) != 0 ? 1 : 0;
    const std::uint32_t* kids = children.data() + (nodes[n].First & ~kWordEndBit);
    for (int i = 0; i < CountLetters(nodes[n].Letters); ++i) below[n] += below[kids[i]];
  }
  return below.empty() ? 0 : below.back();
}

}  // namespace kem
