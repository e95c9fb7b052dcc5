/*
 * Tests whether a move record can belong to its seat's rack and the present board: each slot by
 * itself, then against the slots before it. Whose turn it is and how the laid tiles lie together
 * are not judged here.
 */
#include "rules/move_record_check.h"

namespace kem {

namespace {

bool SlotFits(const TMoveRecord& record, int i, std::uint8_t tile, const TGameState& game,
              bool blanksChosen) {
  const TMoveSlot& slot = record.Slots[i];
  if (tile == kNoTile) return slot.State == kSlotEmpty;
  switch (slot.State) {
    case kSlotOnBoard: {
      // Has to precede the board lookup, which could otherwise index outside the array.
      if (slot.X >= kBoardSize || slot.Y >= kBoardSize) return false;
      if (game.Letters[FieldIndex(slot.X, slot.Y)] != 0) return false;
      const std::uint8_t letter = record.BlankLetters[i];
      return tile != kBlank || !blanksChosen || (letter >= 1 && letter <= kLetterCount);
    }
    case kSlotInRack:
      return slot.X < kRackSize;
    case kSlotExchange:
      return true;
    // A lifted slot, an empty one where the rack has a tile, and unknown states end here.
    default:
      return false;
  }
}

// Two slots that name the same field (laid) or the same rack position (kept).
bool SlotsCollide(const TMoveSlot& a, const TMoveSlot& b) {
  if (a.State != b.State) return false;
  if (a.State == kSlotOnBoard) return a.X == b.X && a.Y == b.Y;
  return a.State == kSlotInRack && a.X == b.X;
}

}  // namespace

bool MoveRecordFits(const TMoveRecord& record, const TGameState& game, bool blanksChosen) {
  // Player indexes with seat - 1, so a seat of 0 or 5 must be turned away first.
  if (record.Seat < 1 || record.Seat > kSeats) return false;
  const TRack& rack = game.Player(record.Seat).Rack;
  for (int i = 0; i < kRackSize; ++i) {
    const std::uint8_t tile = rack[i];
    if (tile != kNoTile && tile > kLetterCount) return false;
    if (!SlotFits(record, i, tile, game, blanksChosen)) return false;
    for (int j = 0; j < i; ++j) {
      if (SlotsCollide(record.Slots[i], record.Slots[j])) return false;
    }
  }
  return true;
}

}  // namespace kem
