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

// A small file may describe far more than the real dictionary: its size, its strings
// and its walk are bounded near the real one's (2.8 MB, 4.81 million strings, 237
// million arcs) before anything is walked, and the real size fits.
TEST(MorphAutomaton, MoreThanADictionaryIsRefusedBeforeTheWalk) {
  std::string large = DoublingAutomaton(1, 0);
  large.resize(TMorphAutomaton::kMaxBytes + 1);
  const struct {
    const char* name;
    std::string file;
    std::uint64_t count;  // 0: refused
  } cases[] = {
      {"2^22 strings", DoublingAutomaton(22, 0), 1u << 22},
      {"2^18 strings, a walk of 262 million arcs", DoublingAutomaton(18, 1000), 1u << 18},
      {"2^23 strings", DoublingAutomaton(23, 0), 0},
      {"2^40 strings and their prefixes", DoublingAutomaton(40, 0, true), 0},
      {"2^18 strings, a walk of 315 million arcs", DoublingAutomaton(18, 1200), 0},
      {"4 MB and a byte", large, 0},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<TMorphAutomaton> automaton = Read(c.file, error);
    EXPECT_EQ(automaton ? automaton->Count() : 0, c.count) << c.name;
    if (c.count == 0) {
      EXPECT_NE(error.find("too"), std::string::npos) << c.name << ": " << error;
    }
  }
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
