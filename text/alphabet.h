// The constants of the game: the 32-letter alphabet, the tile set and the board layout.
#pragma once

#include <array>
#include <cstdint>

namespace kem {

// Letter codes: 1..32 a letter's place in the alphabet, 0 the blank tile.
inline constexpr std::uint8_t kBlank = 0;
inline constexpr std::uint8_t kLetterCount = 32;
// A blank whose letter is not chosen yet (also a vacated rack slot on the screen).
inline constexpr std::uint8_t kUnsetBlank = 33;
inline constexpr std::uint8_t kNoTile = 255;
inline constexpr int kFullBag = 100;

// The alphabet in letter-code order, Windows-1250: "aąbcćdeęfghijklłmnńoóprsśtuwyzźż".
inline constexpr char kAlphabet[] =
    "a\xB9" "bc\xE6" "de\xEA" "fghijkl\xB3" "mn\xF1" "o\xF3" "prs\x9C" "tuwyz\x9F\xBF";
static_assert(sizeof(kAlphabet) == kLetterCount + 1);

namespace detail {

// Upper-case Windows-1250 byte of each letter code 1..32 (index 0 unused).
inline constexpr std::array<std::uint8_t, 33> kUpperChar = {
    0,    0x41, 0xA5, 0x42, 0x43, 0xC6, 0x44, 0x45, 0xCA, 0x46, 0x47,
    0x48, 0x49, 0x4A, 0x4B, 0x4C, 0xA3, 0x4D, 0x4E, 0xD1, 0x4F, 0xD3,
    0x50, 0x52, 0x53, 0x8C, 0x54, 0x55, 0x57, 0x59, 0x5A, 0x8F, 0xAF};

// Tiles in a full bag and points, by letter code 0..32 (0 = blank). The value is
// also the tile's colour class: 1 yellow, 2 green, 3 blue, 5 red.
//                                                blank a  ą  b  c  ć  d  e  ę  f  g  h  i  j  k  l  ł
inline constexpr std::array<std::uint8_t, 33> kTileCount = {2, 9, 1, 2, 3, 1, 3, 7, 1, 1, 2, 2, 8, 2, 3, 3, 2,
//   m  n  ń  o  ó  p  r  s  ś  t  u  w  y  z  ź  ż
     3, 5, 1, 6, 1, 3, 4, 4, 1, 3, 2, 4, 4, 5, 1, 1};
inline constexpr std::array<std::uint8_t, 33> kValue = {0, 1, 5, 3, 2, 5, 2, 1, 5, 5, 3, 3, 1, 3, 2, 2, 3,
     2, 1, 5, 1, 5, 2, 1, 1, 5, 2, 3, 1, 2, 1, 5, 5};

constexpr std::array<std::uint8_t, 256> MakeCharTable() {
  std::array<std::uint8_t, 256> table{};
  for (int code = 1; code <= kLetterCount; ++code) {
    table[static_cast<unsigned char>(kAlphabet[code - 1])] = static_cast<std::uint8_t>(code);
    table[kUpperChar[code]] = static_cast<std::uint8_t>(code);
  }
  return table;
}
inline constexpr std::array<std::uint8_t, 256> kCharTable = MakeCharTable();

// Field kinds of the board, row by row: 2 ordinary, 3 centre, 4..7 triple a letter
// worth 1, 2, 3, 5; 8 double word, 9 triple word.
inline constexpr std::uint8_t kLayout[15][15] = {
    {7, 2, 9, 2, 2, 5, 2, 7, 2, 5, 2, 2, 9, 2, 7},  // y = 0
    {2, 2, 2, 2, 5, 2, 7, 2, 7, 2, 5, 2, 2, 2, 2},  // y = 1
    {9, 2, 2, 5, 2, 8, 2, 4, 2, 8, 2, 5, 2, 2, 9},  // y = 2
    {2, 2, 5, 2, 8, 2, 4, 2, 4, 2, 8, 2, 5, 2, 2},  // y = 3
    {2, 5, 2, 8, 2, 4, 2, 2, 2, 4, 2, 8, 2, 5, 2},  // y = 4
    {5, 2, 8, 2, 4, 2, 2, 6, 2, 2, 4, 2, 8, 2, 5},  // y = 5
    {2, 7, 2, 4, 2, 2, 6, 2, 6, 2, 2, 4, 2, 7, 2},  // y = 6
    {7, 2, 4, 2, 2, 6, 2, 3, 2, 6, 2, 2, 4, 2, 7},  // y = 7
    {2, 7, 2, 4, 2, 2, 6, 2, 6, 2, 2, 4, 2, 7, 2},  // y = 8
    {5, 2, 8, 2, 4, 2, 2, 6, 2, 2, 4, 2, 8, 2, 5},  // y = 9
    {2, 5, 2, 8, 2, 4, 2, 2, 2, 4, 2, 8, 2, 5, 2},  // y = 10
    {2, 2, 5, 2, 8, 2, 4, 2, 4, 2, 8, 2, 5, 2, 2},  // y = 11
    {9, 2, 2, 5, 2, 8, 2, 4, 2, 8, 2, 5, 2, 2, 9},  // y = 12
    {2, 2, 2, 2, 5, 2, 7, 2, 7, 2, 5, 2, 2, 2, 2},  // y = 13
    {7, 2, 9, 2, 2, 5, 2, 7, 2, 5, 2, 2, 9, 2, 7},  // y = 14
};

}  // namespace detail

// Letter code of a Windows-1250 byte, 0 when it is not a letter of the alphabet.
constexpr std::uint8_t LetterCode(unsigned char byte) { return detail::kCharTable[byte]; }

// Lower-case Windows-1250 character of a letter code 1..32.
constexpr char LetterChar(std::uint8_t code) { return kAlphabet[code - 1]; }

// Upper-case Windows-1250 character of a letter code 1..32 (a blank's letter in the record).
constexpr char LetterUpperChar(std::uint8_t code) {
  return static_cast<char>(detail::kUpperChar[code]);
}

constexpr std::uint8_t TileCount(std::uint8_t code) { return detail::kTileCount[code]; }
constexpr std::uint8_t LetterValue(std::uint8_t code) { return detail::kValue[code]; }

// Board geometry. Every 15 x 15 array is column-major: cell (x, y) at x * 15 + y.
inline constexpr int kBoardSize = 15;
inline constexpr int kBoardCells = kBoardSize * kBoardSize;
inline constexpr int kCentre = 7;
constexpr int FieldIndex(int x, int y) { return x * kBoardSize + y; }

// Field kinds: layout values 2..9; in a running game 0 covered by a lettered tile,
// 1 covered by a blank.
enum FieldKind : std::uint8_t {
  kFieldLetterTile = 0,
  kFieldBlankTile = 1,
  kFieldPlain = 2,
  kFieldCentre = 3,
  kFieldTriple1 = 4,
  kFieldTriple2 = 5,
  kFieldTriple3 = 6,
  kFieldTriple5 = 7,
  kFieldDoubleWord = 8,
  kFieldTripleWord = 9,
};

constexpr std::uint8_t LayoutFieldKind(int x, int y) { return detail::kLayout[y][x]; }

}  // namespace kem
