#include "tools/move_notation.h"

#include <array>

#include "rules/move_text.h"
#include "text/alphabet.h"

namespace kem::tool {

std::string MoveNotation(std::string_view recordLine, const TRack& rack, const TMoveRecord& move) {
  const std::string text = MoveLineText(recordLine);
  // The record names only how many tiles went back to the bag, eval wants which.
  if (!text.starts_with("wymiana")) return text.substr(0, text.find('/'));
  std::array<char, kRackSize> marked{};
  for (int i = 0; i < kRackSize; ++i) {
    const TMoveSlot& slot = move.Slots[i];
    if (slot.State != kSlotExchange || slot.X >= kRackSize) continue;
    marked[slot.X] = rack[i] == kBlank ? '?' : LetterChar(rack[i]);
  }
  std::string notation = "wymiana ";
  for (const char tile : marked) {
    if (tile != 0) notation += tile;
  }
  return notation;
}

}  // namespace kem::tool
