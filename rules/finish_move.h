// Carrying out a judged move, on every peer in the same order: points, board, racks
// and bag, the end of the game, and handing the turn on.
#pragma once

#include "rules/game_host.h"

namespace kem {

// Carries out `record`, which the full check has judged (a refused move arrives as a
// pass). Refills the rack before exchanged tiles go back, so nobody draws back a tile
// just exchanged; every returned tile reshuffles the bag.
void FinishMove(TGameContext& ctx, const TMoveRecord& record);

}  // namespace kem
