/*
 * Starts from the full tile set and takes off the known tiles on the board, then those on the
 * viewer's rack.
 */
#include "rules/unseen_tiles.h"

namespace kem {

std::array<int, kLetterCount + 1> UnseenTiles(const TGameState& game, int viewer) {
  std::array<int, kLetterCount + 1> unseen{};
  for (int code = 0; code <= kLetterCount; ++code) unseen[code] = TileCount(static_cast<std::uint8_t>(code));
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (game.Letters[cell] == 0 || !KnownTile(game.Letters[cell])) continue;
    // A blank on the board is stored under the letter it stands for; only the field kind tells
    // that the blank's count must drop.
    --unseen[game.FieldKinds[cell] == kFieldBlankTile ? kBlank : game.Letters[cell]];
  }
  if (viewer < 1 || viewer > kSeats) return unseen;
  for (const std::uint8_t tile : game.Player(viewer).Rack) {
    if (KnownTile(tile)) --unseen[tile];
  }
  return unseen;
}

}  // namespace kem
