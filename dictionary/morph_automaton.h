// A finite-state automaton in the compact "CFSA2" form (version byte 0xC6) of the
// Polish morphological dictionary: it accepts byte strings "form;lemma;tags". The
// file is outside input: it is checked in full when read (every arc inside the
// data, labels in the table, no cycles, bounded length and size), so that walking
// it afterwards can neither leave the data nor run forever.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kem {

class TMorphAutomaton {
 public:
  // Accepted strings longer than this make the file unusable.
  static constexpr std::size_t kMaxLength = 4096;
  // So do files larger, of more strings, or whose walk would visit more arcs than
  // the Polish dictionary with room to grow (2.8 MB, 4.81 million strings, a walk of
  // 237 million arcs): a small file can describe a huge number of paths, and what
  // is made of them is held in memory.
  static constexpr std::size_t kMaxBytes = 4u << 20;
  static constexpr std::uint64_t kMaxStrings = 6'000'000;
  static constexpr std::uint64_t kMaxWalk = 300'000'000;

  // The automaton in `bytes` (a whole file); nullopt with `error` set when it is not
  // a sound CFSA2 automaton.
  static std::optional<TMorphAutomaton> Read(std::vector<std::uint8_t> bytes, std::string& error);

  // Every accepted string, in the automaton's (byte) order.
  void ForEach(const std::function<void(std::string_view)>& visit) const;

  // How many strings it accepts.
  std::uint64_t Count() const { return count_; }

 private:
  struct TArc {
    std::uint8_t Label = 0;
    bool Final = false;
    bool Last = false;
    bool Next = false;       // the target is the node right after this one
    std::size_t Target = 0;  // when not Next; 0: no arcs below
    std::size_t End = 0;     // where the next arc starts
  };

  explicit TMorphAutomaton(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  bool ReadHeader(std::string& error);
  bool ReadVInt(std::size_t& at, std::size_t& value) const;
  bool ReadArc(std::size_t at, TArc& arc) const;
  // The first arc of the node at `node`, and the offset after its last arc.
  bool NodeBounds(std::size_t node, std::size_t& first, std::size_t& end) const;
  std::size_t TargetOf(const TArc& arc, std::size_t nodeEnd) const { return arc.Next ? nodeEnd : arc.Target; }
  bool Check(std::string& error);

  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> labels_;
  std::size_t arcs_ = 0;  // where the arcs area starts
  bool nodeCounts_ = false;
  std::size_t root_ = 0;  // offset into the arcs area; 0: nothing accepted
  std::uint64_t count_ = 0;
};

}  // namespace kem
