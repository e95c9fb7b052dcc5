/*
 * Works the bag, the racks and the move record. The bag is a stack in positions 1 to BagCount:
 * FillBag loads it, ShuffleBag orders it, and DrawTile and ReturnTile work at its end. The
 * shuffles draw on the game's own generator, so their number and order decide which tiles come
 * later.
 */
#include "rules/game_state.h"

#include <algorithm>
#include <utility>

namespace kem {

TMoveRecordBytes EncodeMoveRecord(const TMoveRecord& record) {
  TMoveRecordBytes bytes{};
  bytes[0] = record.Seat;
  // Slot 2 fills bytes 7, 8 and 9, and its blank letter byte 24.
  for (int i = 0; i < kRackSize; ++i) {
    bytes[1 + 3 * i] = record.Slots[i].State;
    bytes[2 + 3 * i] = record.Slots[i].X;
    bytes[3 + 3 * i] = record.Slots[i].Y;
    bytes[22 + i] = record.BlankLetters[i];
  }
  return bytes;
}

TMoveRecord DecodeMoveRecord(const TMoveRecordBytes& bytes) {
  TMoveRecord record;
  record.Seat = bytes[0];
  for (int i = 0; i < kRackSize; ++i) {
    record.Slots[i] = {bytes[1 + 3 * i], bytes[2 + 3 * i], bytes[3 + 3 * i]};
    record.BlankLetters[i] = bytes[22 + i];
  }
  return record;
}

void FillBag(TGameState& game) {
  game.BagCount = 0;
  for (int code = 0; code <= kLetterCount; ++code) {
    for (int n = 0; n < TileCount(static_cast<std::uint8_t>(code)); ++n) {
      game.BagTiles[++game.BagCount] = static_cast<std::uint8_t>(code);
    }
  }
}

void ShuffleBag(TGameState& game) {
  const std::int32_t n = game.BagCount;
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    // The bound shrinks as i grows so that j stays between i and n: with n = 5 and i = 2 it is 4,
    // and j runs from 2 to 5.
    const std::int32_t j =
        i + static_cast<std::int32_t>(game.Random.Random(static_cast<std::uint32_t>(n - i + 1)));
    std::swap(game.BagTiles[i], game.BagTiles[j]);
  }
}

std::uint8_t DrawTile(TGameState& game) {
  if (game.BagCount <= 0) return kNoTile;
  return game.BagTiles[game.BagCount--];
}

void ReturnTile(TGameState& game, std::uint8_t tile) {
  if (game.BagCount >= kFullBag) return;  // a full bag has no room; a tile never appears twice
  game.BagTiles[++game.BagCount] = tile;
  ShuffleBag(game);
}

int TilesOn(const TRack& rack) {
  return static_cast<int>(std::count_if(rack.begin(), rack.end(), [](std::uint8_t t) { return t != kNoTile; }));
}

void ResetMoveRecord(TMoveRecord& record, const TGameState& game, int seat) {
  // Has to come before Seat is overwritten; for the same seat, letters already chosen for blanks
  // survive.
  if (record.Seat != seat) record.BlankLetters.fill(0);
  record.Seat = static_cast<std::uint8_t>(seat);
  const TRack& rack = game.Player(seat).Rack;
  for (int i = 0; i < kRackSize; ++i) {
    TMoveSlot& slot = record.Slots[i];
    if (rack[i] == kNoTile) {
      slot.State = kSlotEmpty;
    } else {
      slot.State = kSlotInRack;
      slot.X = static_cast<std::uint8_t>(i);
    }
  }
}

}  // namespace kem
