/*
 * Checks the fixed tables of the game: which bytes are letters, how many tiles each letter has and
 * what it is worth, and the kind of each board field. The tests sweep a whole table and compare
 * totals. Single values and symmetry are checked as well, because totals alone would miss two
 * swapped entries.
 */
#include <gtest/gtest.h>

#include "text/alphabet.h"

namespace kem {
namespace {

TEST(Alphabet, TileSetHas100TilesWorth183) {
  int tiles = 0, points = 0;
  // Starts at 0, since codes 1 to kLetterCount hold only 98 of the 100 tiles.
  for (int c = 0; c <= kLetterCount; ++c) {
    tiles += TileCount(c);
    points += TileCount(c) * LetterValue(c);
  }
  EXPECT_EQ(tiles, 100);
  EXPECT_EQ(points, 183);
  EXPECT_EQ(TileCount(kBlank), 2);
  EXPECT_EQ(LetterValue(kBlank), 0);
}

TEST(Alphabet, ValueClassesHoldTheirTileCounts) {
  int byValue[6] = {};
  for (int c = 1; c <= kLetterCount; ++c) byValue[LetterValue(c)] += TileCount(c);
  // The four classes make 98 tiles and 52 + 50 + 36 + 45 = 183 points, so the blanks add tiles but
  // no points.
  EXPECT_EQ(byValue[1], 52);
  EXPECT_EQ(byValue[2], 25);
  EXPECT_EQ(byValue[3], 12);
  EXPECT_EQ(byValue[5], 9);
}

TEST(Alphabet, CharacterTableMapsExactlyTheSixtyFourLetterBytes) {
  int letters = 0;
  // The counter is an int because an unsigned char would wrap to 0 and never reach 256.
  for (int b = 0; b < 256; ++b) letters += LetterCode(static_cast<unsigned char>(b)) != 0;
  EXPECT_EQ(letters, 64);
  for (unsigned char b : {'q', 'v', 'x', 'Q', 'V', 'X', '0', '9', ' ', '-'}) {
    EXPECT_EQ(LetterCode(b), 0) << b;
  }
  EXPECT_EQ(LetterCode(0xA5), 2);  // Ą
  EXPECT_EQ(LetterCode(0xB9), 2);  // ą
  EXPECT_EQ(LetterCode(0x8C), 25);  // Ś
  EXPECT_EQ(LetterCode(0x9C), 25);  // ś
  for (int c = 1; c <= kLetterCount; ++c) {
    EXPECT_EQ(LetterCode(static_cast<unsigned char>(LetterChar(c))), c);
    EXPECT_EQ(LetterCode(static_cast<unsigned char>(LetterUpperChar(c))), c);
    EXPECT_NE(LetterChar(c), LetterUpperChar(c));
  }
}

TEST(BoardLayout, HasOneCentreAndTheCountsOfEachKind) {
  int count[10] = {};
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) ++count[LayoutFieldKind(x, y)];
  // The counts add up to 225, one kind for each field of the 15 by 15 board.
  const int expected[10] = {0, 0, 132, 1, 20, 24, 8, 16, 16, 8};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(count[k], expected[k]) << "kind " << k;
  EXPECT_EQ(LayoutFieldKind(kCentre, kCentre), kFieldCentre);
}

TEST(BoardLayout, IsSymmetricAndKeepsWordPremiumsOffTheCentreLines) {
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      EXPECT_EQ(LayoutFieldKind(x, y), LayoutFieldKind(y, x));
      // 14 - x mirrors a column about the centre, 3 to 11 for example, and fits only a board 15
      // fields wide.
      EXPECT_EQ(LayoutFieldKind(x, y), LayoutFieldKind(14 - x, y));
      EXPECT_EQ(LayoutFieldKind(x, y), LayoutFieldKind(x, 14 - y));
    }
    for (int k : {LayoutFieldKind(x, kCentre), LayoutFieldKind(kCentre, x)}) {
      EXPECT_NE(k, kFieldDoubleWord);
      EXPECT_NE(k, kFieldTripleWord);
    }
  }
}

}  // namespace
}  // namespace kem
