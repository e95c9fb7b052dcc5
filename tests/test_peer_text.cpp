// Names and chat from peers: one printable line, and no two players with one name.
#include <gtest/gtest.h>

#include "net/peer_text.h"

namespace kem {
namespace {

TEST(PeerText, ControlCharactersBecomeSpaces) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"hej\r\n<Ala> poddaj\xEA si\xEA", "hej  <Ala> poddaj\xEA si\xEA"},
      {std::string("a\0b", 3), "a b"},
      {"\t\x1B[31m\x7F", "  [31m "},
      {"\xA5\xB9\x8C\x9C\x80\xFF", "\xA5\xB9\x8C\x9C\x80\xFF"},  // letters and signs stay
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
}

TEST(PeerText, TwinsGetTheNextFreeNumberWithinTheNameLength) {
  const std::string long64(64, 'x');
  const std::vector<TSessionPlayer> players = {
      {1, "Ala"}, {2, "Ala (2)"}, {3, "Ola"}, {4, long64}, {5, std::string(60, 'x') + " (2)"}};
  struct Case {
    std::string name;
    std::string unique;
  };
  const Case cases[] = {
      {"Ala", "Ala (3)"},
      {"Ola", "Ola (2)"},
      {"Ela", "Ela"},
      {"Ala (2)", "Ala (2) (2)"},
      {"O\nla", "O la"},
      {long64, std::string(60, 'x') + " (3)"},
      {long64 + "yy", std::string(60, 'x') + " (3)"},  // cut to 64 first: a twin
  };
  for (const Case& c : cases) {
    const std::string unique = UniquePlayerName(c.name, players);
    EXPECT_EQ(unique, c.unique) << c.name;
    EXPECT_LE(unique.size(), kMaxNameLength);
  }
}

}  // namespace
}  // namespace kem
