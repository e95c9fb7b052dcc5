#include "rules/unseen_tiles.h"

namespace kem {

std::array<int, kLetterCount + 1> UnseenTiles(const TGameState& game, int seat) {
  std::array<int, kLetterCount + 1> unseen{};
  for (int code = 0; code <= kLetterCount; ++code) unseen[code] = TileCount(static_cast<std::uint8_t>(code));
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (game.Letters[cell] == 0) continue;
    --unseen[game.FieldKinds[cell] == kFieldBlankTile ? kBlank : game.Letters[cell]];
  }
  for (const std::uint8_t tile : game.Player(seat).Rack) {
    if (tile <= kLetterCount) --unseen[tile];
  }
  return unseen;
}

}  // namespace kem
