// The reader of the morphological dictionary's automaton: every string a file made by
// our own writer accepts comes back, in order; damaged files give an error, never a
// crash or an endless walk.
#include <gtest/gtest.h>

#include <random>

#include "cfsa2_writer.h"
#include "dictionary/morph_automaton.h"

namespace kem::test {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& file) { return {file.begin(), file.end()}; }

std::optional<TMorphAutomaton> Read(const std::string& file, std::string& error) {
  return TMorphAutomaton::Read(Bytes(file), error);
}

std::vector<std::string> Strings(const TMorphAutomaton& automaton) {
  std::vector<std::string> strings;
  automaton.ForEach([&](std::string_view s) { strings.emplace_back(s); });
  return strings;
}

// Entries in the dictionary's shape, with prefixes of each other, bytes outside the
// label table (UTF-8, '@', digits), and enough random ones that addresses need
// v-ints of two and three bytes.
std::set<std::string> Entries(std::size_t randomCount) {
  std::set<std::string> entries = {
      "kot;AA;subst:sg:nom:m2",  "kota;AAa;subst:pl:gen:f", "kot;AAa;subst:pl:gen:f",
      "np;ABa przyk\xC5\x82" "ad;brev:pun", "\xC5\xBC\xC3\xB3\xC5\x82w;AA;subst:sg:nom:m2",
      "k", "ko", "Zz9@;@@Zz;interj"};
  std::mt19937 random(11);
  for (std::size_t i = 0; i < randomCount; ++i) {
    std::string s(5 + random() % 40, ' ');
    for (char& c : s) c = static_cast<char>(random() % 3 ? 'a' + random() % 26 : 1 + random() % 255);
    entries.insert(s);
  }
  return entries;
}

TEST(MorphAutomaton, ReadsBackEveryStringInOrder) {
  for (const bool nodeCounts : {false, true}) {
    for (const std::size_t randomCount : {0, 700}) {
      const std::set<std::string> entries = Entries(randomCount);
      const std::string file = TCfsa2Writer(nodeCounts).Write(entries);
      if (randomCount > 0) {
        ASSERT_GT(file.size(), 1u << 14) << "three-byte addresses";
      }
      std::string error;
      const std::optional<TMorphAutomaton> automaton = Read(file, error);
      ASSERT_TRUE(automaton) << error;
      EXPECT_EQ(automaton->Count(), entries.size());
      EXPECT_EQ(Strings(*automaton), std::vector<std::string>(entries.begin(), entries.end()));
    }
  }
}

TEST(MorphAutomaton, VIntsOfSeveralBytes) {
  EXPECT_EQ(TCfsa2Writer::VInt(0), std::string(1, '\0'));
  EXPECT_EQ(TCfsa2Writer::VInt(987), "\xDB\x07");
  EXPECT_EQ(TCfsa2Writer::VInt(20000), "\xA0\x9C\x01");
}

// A file of the header and the given arcs area.
std::string WithArcs(const std::string& arcs) {
  return std::string("\\fsa\xC6\x00\x07\x02\x00z", 10) + arcs;
}

TEST(MorphAutomaton, DamagedFilesGiveAClearError) {
  const std::string good = TCfsa2Writer().Write(Entries(0));
  std::string badVersion = good;
  badVersion[4] = '\xC5';
  const struct {
    const char* name;
    std::string file;
    const char* error;
  } cases[] = {
      {"empty", "", "not an FSA file"},
      {"other magic", "\\fsb" + good.substr(4), "not an FSA file"},
      {"other version", badVersion, "unsupported FSA version"},
      {"label table past the end", std::string("\\fsa\xC6\x00\x07\x20" "ab", 10), "cut short"},
      {"label index outside the table", WithArcs(std::string("\x40^\x03\x65\x00", 5)), "damaged FSA"},
      // dummy -> node at 3, whose only arc points back to itself
      {"cycle", WithArcs(std::string("\x40^\x03\x61\x03", 5)), "cycle"},
      {"address past the end", WithArcs(std::string("\x40^\x7F", 3)), "damaged FSA"},
      {"v-int never ends", WithArcs(std::string("\x40^\xFF\xFF\xFF\xFF\xFF\xFF", 8)), "damaged FSA"},
      {"node without a last arc", WithArcs(std::string("\x40^\x03\x21\x00", 5)), "damaged FSA"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(c.file, error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(MorphAutomaton, TooManyPathsAreRefusedBeforeTheWalk) {
  // 40 nodes in a row, each with two arcs to the next: 2^40 strings in 323 bytes.
  std::string arcs = std::string("\x40^\x03", 3);
  constexpr std::size_t kNodes = 40;
  for (std::size_t node = 0; node < kNodes; ++node) {
    const std::size_t next = node + 1 < kNodes ? arcs.size() + 8 : 0;  // two arcs of 4 bytes
    const char low = static_cast<char>(0x80 | (next & 0x7F)), high = static_cast<char>(next >> 7);
    arcs += std::string{'\x20', 'a', low, high, '\x60', 'b', low, high};
  }
  std::string error;
  EXPECT_FALSE(Read(WithArcs(arcs), error));
  EXPECT_NE(error.find("too many paths"), std::string::npos) << error;
}

TEST(MorphAutomaton, TruncatedAndMutatedFilesNeverCrash) {
  const std::string good = TCfsa2Writer().Write(Entries(20));
  for (std::size_t size = 0; size < good.size(); ++size) {
    std::string error;
    EXPECT_FALSE(Read(good.substr(0, size), error)) << size;
    EXPECT_FALSE(error.empty()) << size;
  }
  std::mt19937 random(1250);
  for (int round = 0; round < 3000; ++round) {
    std::string file = good;
    for (int n = 1 + random() % 4; n > 0; --n) file[random() % file.size()] = static_cast<char>(random());
    std::string error;
    const std::optional<TMorphAutomaton> automaton = Read(file, error);
    if (!automaton) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(Strings(*automaton).size(), automaton->Count()) << round;
  }
}

}  // namespace
}  // namespace kem::test
