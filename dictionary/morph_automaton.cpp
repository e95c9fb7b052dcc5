/*
 * Parses the bytes of a CFSA2 automaton and lists the strings it accepts. Read first has
 * ReadHeader split the bytes into header, label table and arcs area, then has Check find the root
 * and walk the nodes below it; an automaton comes out only when both succeed. ForEach leans on
 * that walk for its fixed buffer and for coming to an end. Node and arc positions are offsets into
 * the arcs area, and a target of 0 means that nothing follows.
 */
#include "dictionary/morph_automaton.h"

#include <algorithm>
#include <array>

namespace kem {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'\\', 'f', 's', 'a'};
constexpr std::uint8_t kVersion = 0xC6;
constexpr std::size_t kHeaderSize = 8;  // magic, version, flags (2), label table size
constexpr unsigned kNodeCountsFlag = 0x0100;

// An arc's first byte holds these three flags above a 5-bit label index. For example 0x65 is 0x40
// + 0x20 + 5: the last arc of its node, ending a string, with label labels_[5] and a stored
// target.
constexpr std::uint8_t kNextBit = 0x80;
constexpr std::uint8_t kLastBit = 0x40;
constexpr std::uint8_t kFinalBit = 0x20;
constexpr std::uint8_t kLabelIndexMask = 0x1F;

// What the check learns of a node: how many arcs a walk below it visits, how many
// strings end below it, and the longest string below it.
struct TNodeFacts {
  std::uint32_t Walk = 0;
  std::uint32_t Finals = 0;
  std::uint16_t Depth = 0;
};

// An open node is still on the stack of Check, so meeting it again means a cycle; a done node has
// its facts filled in.
enum : std::uint8_t { kUnseen, kOpen, kDone };

}  // namespace

std::optional<TMorphAutomaton> TMorphAutomaton::Read(std::vector<std::uint8_t> bytes, std::string& error) {
  TMorphAutomaton automaton(std::move(bytes));
  if (!automaton.ReadHeader(error) || !automaton.Check(error)) return std::nullopt;
  return automaton;
}

bool TMorphAutomaton::ReadHeader(std::string& error) {
  if (bytes_.size() > kMaxBytes) {
    error = "FSA file too large for a morphological dictionary";
    return false;
  }
  if (bytes_.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes_.begin())) {
    error = "not an FSA file";
    return false;
  }
  if (bytes_[4] != kVersion) {
    error = "unsupported FSA version (CFSA2, 0xC6, expected)";
    return false;
  }
  nodeCounts_ = ((bytes_[5] << 8 | bytes_[6]) & kNodeCountsFlag) != 0;
  const std::size_t labelCount = bytes_[7];
  // Demanding at least one byte after the labels keeps bytes_.size() - arcs_ above zero for the
  // readers below.
  if (bytes_.size() <= kHeaderSize + labelCount) {
    error = "FSA file cut short";
    return false;
  }
  labels_.assign(bytes_.begin() + kHeaderSize, bytes_.begin() + kHeaderSize + labelCount);
  arcs_ = kHeaderSize + labelCount;
  return true;
}

// 7 bits a byte, low bits first; the high bit marks that another byte follows.
bool TMorphAutomaton::ReadVInt(std::size_t& at, std::size_t& value) const {
  value = 0;
  // Five bytes at most, so a run of continuation bytes cannot go on without end. The bytes 0xAC
  // 0x02 give 0x2C + (2 << 7) = 300.
  for (unsigned shift = 0; shift < 35; shift += 7) {
    if (at >= bytes_.size() - arcs_) return false;
    const std::uint8_t byte = bytes_[arcs_ + at++];
    value |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

bool TMorphAutomaton::ReadArc(std::size_t at, TArc& arc) const {
  const std::size_t size = bytes_.size() - arcs_;
  if (at >= size) return false;
  const std::uint8_t flags = bytes_[arcs_ + at++];
  arc.Final = flags & kFinalBit;
  arc.Last = flags & kLastBit;
  arc.Next = flags & kNextBit;
  const std::size_t index = flags & kLabelIndexMask;
  // Index 0 says that the label is spelled out in the next byte, so entry 0 of the table is never
  // looked up.
  if (index == 0) {
    if (at >= size) return false;
    arc.Label = bytes_[arcs_ + at++];
  } else {
    if (index >= labels_.size()) return false;
    arc.Label = labels_[index];
  }
  arc.Target = 0;
  // A NEXT arc stores no target. It leads to where its own node ends, which is known only after
  // NodeBounds, so TargetOf works it out then.
  if (!arc.Next && (!ReadVInt(at, arc.Target) || arc.Target >= size)) return false;
  arc.End = at;
  return true;
}

bool TMorphAutomaton::NodeBounds(std::size_t node, std::size_t& first, std::size_t& end) const {
  first = node;
  std::size_t skipped = 0;
  if (nodeCounts_ && !ReadVInt(first, skipped)) return false;
  TArc arc;
  // Arcs differ in length, so the end is found only by decoding up to the last arc. Each arc takes
  // at least one byte, so a node without a last arc runs into the end of the data and fails.
  for (std::size_t at = first;; at = arc.End) {
    if (!ReadArc(at, arc)) return false;
    if (arc.Last) {
      end = arc.End;
      return true;
    }
  }
}

// A depth-first walk over the nodes that sums up each node once (so it is linear in
// the file's size), finds cycles and bounds the size of the full walk.
bool TMorphAutomaton::Check(std::string& error) {
  const std::size_t size = bytes_.size() - arcs_;
  std::size_t first = 0, end = 0;
  TArc arc;
  // The node at offset 0 only leads in: the target of its first arc is the real root.
  if (!NodeBounds(0, first, end) || !ReadArc(first, arc)) {
    error = "damaged FSA: bad start node";
    return false;
  }
  root_ = TargetOf(arc, end);
  if (root_ == 0) return true;

  std::vector<std::uint8_t> state(size, kUnseen);
  std::vector<TNodeFacts> facts(size);
  struct TFrame {
    std::size_t Node, Arc, End;
    std::uint64_t Walk = 0, Finals = 0;
    std::size_t Depth = 0;
  };
  std::vector<TFrame> stack;
  auto open = [&](std::size_t node) {
    std::size_t arcStart = 0, nodeEnd = 0;
    if (!NodeBounds(node, arcStart, nodeEnd)) return false;
    state[node] = kOpen;
    stack.push_back({node, arcStart, nodeEnd});
    return true;
  };
  auto fail = [&](const char* why) {
    error = std::string("damaged FSA: ") + why;
    return false;
  };
  if (!open(root_)) return fail("arc outside the data");
  while (!stack.empty()) {
    // This reference holds only until `open` pushes a frame, as the vector may then move its
    // elements. That is why opening a child is the last step of a round.
    TFrame& frame = stack.back();
    if (frame.Arc == frame.End) {
      // The sums are 64-bit and tested when a node is finished. A child adds at most 300 million
      // and a node has fewer than 4.2 million arcs, so they cannot overflow before this test.
      if (frame.Walk > kMaxWalk || frame.Finals > kMaxStrings) {
        error = "too many paths for a morphological dictionary (over 6 million strings or 300 million arcs)";
        return false;
      }
      if (frame.Depth > kMaxLength) return fail("string too long");
      // The limits just tested fit the narrower fields, so the casts lose nothing. The copy is
      // needed because pop_back destroys the frame before the parent takes over its sums.
      const TNodeFacts done{static_cast<std::uint32_t>(frame.Walk), static_cast<std::uint32_t>(frame.Finals),
                            static_cast<std::uint16_t>(frame.Depth)};
      facts[frame.Node] = done;
      state[frame.Node] = kDone;
      stack.pop_back();
      if (!stack.empty()) {
        TFrame& parent = stack.back();
        parent.Walk += done.Walk;
        parent.Finals += done.Finals;
        parent.Depth = std::max<std::size_t>(parent.Depth, done.Depth + 1u);
      }
      continue;
    }
    if (!ReadArc(frame.Arc, arc)) return fail("arc outside the data");
    frame.Arc = arc.End;
    frame.Walk += 1;
    frame.Finals += arc.Final ? 1 : 0;
    frame.Depth = std::max<std::size_t>(frame.Depth, 1);
    const std::size_t target = TargetOf(arc, frame.End);
    if (target == 0) continue;
    if (target >= size) return fail("arc outside the data");  // a NEXT arc at the very end
    if (state[target] == kOpen) return fail("cycle");
    // A shared node is walked once but counted for each arc that leads to it: two arcs to a node
    // with Walk 3 make a Walk of 2 + 3 + 3 = 8.
    if (state[target] == kDone) {
      frame.Walk += facts[target].Walk;
      frame.Finals += facts[target].Finals;
      frame.Depth = std::max<std::size_t>(frame.Depth, facts[target].Depth + 1u);
    } else if (!open(target)) {
      return fail("arc outside the data");
    }
  }
  count_ = facts[root_].Finals;
  return true;
}

void TMorphAutomaton::ForEach(const std::function<void(std::string_view)>& visit) const {
  if (root_ == 0) return;
  struct TFrame {
    std::size_t Arc, End, Depth;
  };
  // Check allows at most kMaxLength arcs on a path, so the index `depth` stays below the array's
  // size. The views given to `visit` point into this buffer and are overwritten as the walk goes
  // on, so a visitor must copy what it keeps.
  std::array<char, kMaxLength> text{};
  std::vector<TFrame> stack;
  std::size_t first = 0, end = 0;
  if (NodeBounds(root_, first, end)) stack.push_back({first, end, 0});
  TArc arc;
  while (!stack.empty()) {
    TFrame& frame = stack.back();
    // Copied because the frame may be popped below while both values are still needed for the
    // child.
    const std::size_t depth = frame.Depth, nodeEnd = frame.End;
    if (!ReadArc(frame.Arc, arc)) return;  // cannot happen: Check read every arc
    text[depth] = static_cast<char>(arc.Label);
    // Visiting before going down puts a string ahead of the longer strings that start with it.
    if (arc.Final) visit(std::string_view(text.data(), depth + 1));
    if (arc.Last) stack.pop_back();
    else frame.Arc = arc.End;
    const std::size_t target = TargetOf(arc, nodeEnd);
    if (target != 0 && NodeBounds(target, first, end)) stack.push_back({first, end, depth + 1});
  }
}

}  // namespace kem
