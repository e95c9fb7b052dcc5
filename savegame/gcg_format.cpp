/*
 * Spells tiles, racks and squares the way GCG writes them; GcgRack sorts a copy and spells its
 * tiles through GcgTile.
 */
#include "savegame/gcg_format.h"

#include <algorithm>

#include "text/cp1250.h"

namespace kem {

std::string GcgTile(std::uint8_t tile, bool blankLetter) {
  if (tile == kBlank) return "?";
  return Cp1250ToUtf8(std::string(1, blankLetter ? LetterChar(tile) : LetterUpperChar(tile)));
}

std::string GcgRack(const TRack& rack) {
  TRack sorted = rack;
  // Blanks last: the letter codes 1..32 in order, then 0.
  std::sort(sorted.begin(), sorted.end(), [](std::uint8_t a, std::uint8_t b) {
    // Taking 1 off in eight bits turns a blank's 0 into 255 and the letters into 0..31, so blanks
    // sort behind them.
    return static_cast<std::uint8_t>(a - 1) < static_cast<std::uint8_t>(b - 1);
  });
  std::string text;
  for (const std::uint8_t tile : sorted) {
    if (tile != kNoTile) text += GcgTile(tile);
  }
  return text;
}

std::string GcgSquare(int x, int y, bool alongRow) {
  const std::string row = std::to_string(y + 1);
  const char column = static_cast<char>('A' + x);
  return alongRow ? row + column : column + row;
}

}  // namespace kem
