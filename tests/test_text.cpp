/*
 * Checks the conversion between CP1250 and UTF-8 in both directions, and the fixed-capacity
 * string. Good text must survive the trip there and back, while bad input must give replacement
 * marks or a shortened text.
 */
#include <gtest/gtest.h>

#include "text/cp1250.h"
#include "text/short_string.h"

namespace kem {
namespace {

TEST(Cp1250, EveryByteRoundTrips) {
  // The bytes to which CP1250 assigns no character are included: they too must give valid UTF-8
  // and come back unchanged.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string utf8 = Cp1250ToUtf8(one);
    EXPECT_TRUE(IsValidUtf8(utf8)) << b;
    EXPECT_EQ(Utf8ToCp1250(utf8), one) << b;
  }
}

TEST(Cp1250, PolishLettersAndSigns) {
  struct Case {
    const char* cp1250;
    const char* utf8;
  };
  const Case cases[] = {
      {"\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF", "ąćęłńóśźż"},
      {"\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF", "ĄĆĘŁŃÓŚŹŻ"},
      {"\x80 \x84\x96", "€ „–"},
      {"Gracz", "Gracz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1250ToUtf8(c.cp1250), c.utf8);
    EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp1250);
  }
}

TEST(Cp1250, CharactersOutsideTheCodePageAndBrokenUtf8BecomeReplacement) {
  EXPECT_EQ(Utf8ToCp1250("a\xE2\x82"), "a??");         // cut sequence: a mark per byte
  EXPECT_EQ(Utf8ToCp1250("\xC0\xAF"), "??");           // overlong
  EXPECT_EQ(Utf8ToCp1250("\xED\xA0\x80"), "???");      // surrogate
  // One mark for each character here, not for each of its three bytes.
  EXPECT_EQ(Utf8ToCp1250("日本", '_'), "__");
  EXPECT_FALSE(IsValidUtf8("\xFF"));
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));       // above U+10FFFF
  EXPECT_TRUE(IsValidUtf8("zażółć"));
}

TEST(ShortString, CutsToCapacityAndClampsADamagedLength) {
  ShortString<8> s;
  s.Set("1.22    and more");
  EXPECT_EQ(s.length, 8);
  // The cut falls after the four spaces, and they stay part of the text.
  EXPECT_EQ(s.Get(), "1.22    ");
  s.Set("ab");
  EXPECT_EQ(s.Get(), "ab");
  s.length = 200;  // as a damaged file may hold
  EXPECT_EQ(s.Get().size(), 8u);
}

}  // namespace
}  // namespace kem
