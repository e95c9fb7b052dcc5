// The texts of the four player panels and the move-time bar, refreshed every tick.
#pragma once

#include <array>
#include <string>

#include "rules/game_state.h"
#include "rules/seats.h"

namespace kem {

struct TPlayerPanel {
  std::string Name;    // the seat's name; " (n)" tiles left once the bag is empty
  std::string Tip;     // the seat told apart, a computer's level, what "(n)" counts
  std::string Points;  // the score in decimal
  std::string Time;    // "H:MM:SS  " of the game clock, then "M:SS" of the move clock
  bool TimeVisible = false;  // some limit is set
  bool Current = false;      // bold name, panel in the title colour
};

// Panels of seats 1..4 (index 0..3).
std::array<TPlayerPanel, kSeats> PlayerPanels(const TGameState& game, const TGameSettings& settings,
                                              const TSeatLists& seats);

struct TMoveTimeBar {
  bool Visible = false;  // a per-move limit and the local record is the current seat's
  std::int32_t Value = 0;  // seconds of the move used
};

TMoveTimeBar MoveTimeBar(const TGameState& game);

}  // namespace kem
