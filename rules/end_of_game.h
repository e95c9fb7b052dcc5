// The end of a game: double pass, going out, the final adjustments and standings.
#pragma once

#include <vector>

#include "rules/game_host.h"

namespace kem {

// Every seat in play has passed at least twice in a row.
bool EndsByDoublePass(const TGameSettings& settings, const TGameState& game);

// With the bag empty, the first seat in play (1..4) whose rack is empty; else 0.
int SeatGoneOut(const TGameSettings& settings, const TGameState& game);

// Points of the tiles on a rack (blanks count 0).
std::int32_t RackValue(const TRack& rack);

// The seat gone out takes the values of the tiles left on every rack in play.
void AwardGoingOut(TGameState& game, const TGameSettings& settings, int seatOut);

// Sets the game over, takes each seat's rack value off its score, writes the end of
// the record, stops the clock and opens the results.
void EndGame(TGameContext& ctx);

// What the end of the game took from or gave to `seat`: minus the tiles left on its
// rack, and for the seat that went out plus the tiles left on every rack in play.
std::int32_t EndAdjustment(const TGameState& game, const TGameSettings& settings, int seat);

struct TStanding {
  int Seat = 0;
  int Position = 0;  // equal scores share a place; no place is skipped
  std::int32_t Score = 0;
  bool Winner = false;  // has the top score
  std::int32_t Adjustment = 0;  // EndAdjustment, already in Score
};

// Seats in play by score, highest first; equal scores keep seat order.
std::vector<TStanding> FinalStandings(const TGameState& game, const TGameSettings& settings);

}  // namespace kem
