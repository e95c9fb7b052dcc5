/*
 * Swaps tiles between a seat's rack, the bag and other racks until the seat holds what the file
 * shows; swapping keeps the tile totals unchanged. shown_ marks the slots the file has accounted
 * for: Arrange sets the marks, TakeTile respects them when looking for a tile, and MoveDone clears
 * them once the tiles are played.
 */
#include "savegame/gcg_racks.h"

#include "rules/seats.h"

namespace kem {

std::string TileName(std::uint8_t tile) {
  if (tile > kLetterCount) return {};
  return tile == kBlank ? std::string("?") : std::string(1, LetterUpperChar(tile));
}

std::string TRackArranger::Arrange(TGameState& game, const TGameSettings& settings, int seat,
                                   const TRackNeed& need) {
  std::array<int, kLetterCount + 1> wanted{};
  for (const std::uint8_t tile : need.Tiles) ++wanted[tile];
  TRack& rack = game.Player(seat).Rack;
  std::array<bool, kRackSize>& shown = shown_[seat - 1];
  for (int i = 0; i < kRackSize; ++i) {
    // Tiles shown earlier and not played must appear in the new need; each uses up one wanted
    // tile.
    if (!shown[i]) continue;
    if (rack[i] > kLetterCount || wanted[rack[i]]-- == 0) {
      return "Na stojaku zosta\xB3" "a p\xB3ytka " + TileName(rack[i]) + ", kt\xF3rej tu nie ma";
    }
  }
  // Matching tiles already in hand are marked first, so only those really lacking get swapped.
  for (int i = 0; i < kRackSize; ++i) {
    if (shown[i] || rack[i] > kLetterCount || wanted[rack[i]] == 0) continue;
    --wanted[rack[i]];
    shown[i] = true;
  }
  for (std::uint8_t tile = 0; tile <= kLetterCount; ++tile) {
    for (; wanted[tile] > 0; --wanted[tile]) {
      int free = 0;
      while (free < kRackSize && (shown[free] || rack[free] == kNoTile)) ++free;
      if (free == kRackSize) return "Gracz ma mniej p\xB3ytek, ni\xBF pokazuje stojak";
      // With A, B, C in hand and A, D needed, D comes from the bag and B takes its place there.
      if (!TakeTile(game, settings, seat, tile, rack[free])) return "Nie ma ju\xBF wolnej p\xB3ytki " + TileName(tile);
      rack[free] = tile;
      shown[free] = true;
    }
  }
  if (need.Whole && TilesOn(rack) != static_cast<int>(need.Tiles.size())) {
    return "Gracz ma wi\xEA" "cej p\xB3ytek, ni\xBF pokazuje stojak";
  }
  return {};
}

bool TRackArranger::TakeTile(TGameState& game, const TGameSettings& settings, int seat, std::uint8_t tile,
                             std::uint8_t given) {
  // The bag is filled from index 1; replacing in place leaves BagCount alone.
  for (int place = 1; place <= game.BagCount; ++place) {
    if (game.BagTiles[place] != tile) continue;
    game.BagTiles[place] = given;
    return true;
  }
  for (int other = 1; other <= kSeats; ++other) {
    if (other == seat || !SeatInPlay(settings, other)) continue;
    TRack& rack = game.Player(other).Rack;
    for (int i = 0; i < kRackSize; ++i) {
      if (shown_[other - 1][i] || rack[i] != tile) continue;
      rack[i] = given;
      return true;
    }
  }
  return false;
}

void TRackArranger::MoveDone(const TMoveRecord& move) {
  for (int i = 0; i < kRackSize; ++i) {
    const std::uint8_t state = move.Slots[i].State;
    if (state == kSlotOnBoard || state == kSlotExchange) shown_[move.Seat - 1][i] = false;
  }
}

}  // namespace kem
