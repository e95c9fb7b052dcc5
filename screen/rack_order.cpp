/*
 * Reorders the tiles standing in the rack row by dealing their X places out anew. RackRow lists
 * the slots from left to right with their places, the callers permute only the slots, and
 * PutInOrder gives the ascending places to the slots in their new order. The letters stay in their
 * slots, so the rack itself is only read.
 */
#include "screen/rack_order.h"

#include <algorithm>
#include <vector>

namespace kem {
namespace {

struct TRackRow {
  std::vector<int> Slots;   // in the order of their places
  std::vector<int> Places;  // ascending
};

TRackRow RackRow(const TMoveRecord& move) {
  TRackRow row;
  for (int j = 0; j < kRackSize; ++j) {
    if (move.Slots[j].State == kSlotInRack) row.Slots.push_back(j);
  }
  std::sort(row.Slots.begin(), row.Slots.end(),
            [&move](int a, int b) { return move.Slots[a].X < move.Slots[b].X; });
  for (int j : row.Slots) row.Places.push_back(move.Slots[j].X);
  return row;
}

void PutInOrder(TMoveRecord& move, const TRackRow& row, const std::vector<int>& slots) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Slots 2, 0, 5 on places 1, 3, 4, reordered to 5, 2, 0, put slot 5 on place 1, slot 2 on 3
    // and slot 0 on 4.
    move.Slots[slots[i]].X = static_cast<std::uint8_t>(row.Places[i]);
  }
}

std::vector<std::uint8_t> Letters(const TRack& rack, const std::vector<int>& slots) {
  std::vector<std::uint8_t> letters;
  for (int j : slots) letters.push_back(rack[j]);
  return letters;
}

// Blanks (code 0) after every letter.
int SortKey(std::uint8_t tile) { return tile == kBlank ? kLetterCount + 1 : tile; }

}  // namespace

void ShuffleRackRow(TMoveRecord& move, const TRack& rack, std::mt19937& random) {
  const TRackRow row = RackRow(move);
  // Letters are compared, not slots, since two equal tiles changing places would look like no
  // shuffle at all.
  const std::vector<std::uint8_t> before = Letters(rack, row.Slots);
  std::vector<int> slots = row.Slots;
  std::shuffle(slots.begin(), slots.end(), random);
  // A row that is not all one letter differs from itself turned by one place.
  if (slots.size() > 1 && Letters(rack, slots) == before) {
    std::rotate(slots.begin(), slots.begin() + 1, slots.end());
  }
  PutInOrder(move, row, slots);
}

void SortRackRow(TMoveRecord& move, const TRack& rack) {
  const TRackRow row = RackRow(move);
  std::vector<int> slots = row.Slots;
  // Stable, so equal letters keep their order and sorting a sorted row moves nothing.
  std::stable_sort(slots.begin(), slots.end(),
                   [&rack](int a, int b) { return SortKey(rack[a]) < SortKey(rack[b]); });
  PutInOrder(move, row, slots);
}

}  // namespace kem
