// The shape check of a move record that arrives from outside (a network peer): it
// must describe the tiles the seat really holds, so that applying it can neither lose
// nor invent a tile, whatever its verdict.
#pragma once

#include "rules/game_state.h"

namespace kem {

// True when the record's seat is 1..4 and, for that seat's rack: every tile has a
// slot state 0, 1 or 2 and every empty rack slot state 255; laid tiles lie on
// distinct empty fields of the board; rack positions of kept tiles are 0..6 and
// distinct. With `blanksChosen`, every laid blank also carries a letter 1..32.
bool MoveRecordFits(const TMoveRecord& record, const TGameState& game, bool blanksChosen);

}  // namespace kem
