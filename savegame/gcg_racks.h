// The tiles of an imported game arranged so that each seat holds the rack the GCG
// file shows: a tile it needs is swapped in from the bag, or from the tiles another
// seat drew that the file has not shown yet. Tiles the file has shown on a rack stay.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/game_state.h"
#include "settings/settings_record.h"

namespace kem {

// What the file says a seat holds: its whole rack, or only the tiles its move uses.
struct TRackNeed {
  std::vector<std::uint8_t> Tiles;
  bool Whole = false;
  int Line = 0;
};

class TRackArranger {
 public:
  // Empty when the seat's rack now holds `need`, else why it cannot (Windows-1250).
  std::string Arrange(TGameState& game, const TGameSettings& settings, int seat, const TRackNeed& need);
  // The seat's move left its rack: the slots it laid or exchanged hold new tiles.
  void MoveDone(const TMoveRecord& move);

 private:
  bool TakeTile(TGameState& game, const TGameSettings& settings, int seat, std::uint8_t tile,
                std::uint8_t given);

  std::array<std::array<bool, kRackSize>, kSeats> shown_{};
};

// A tile as a message names it (Windows-1250): its letter, "?" for a blank.
std::string TileName(std::uint8_t tile);

}  // namespace kem
