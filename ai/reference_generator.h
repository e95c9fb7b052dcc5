// The reference move generator: the board scan of the computer player exactly as
// the game's rules of choice describe it, kept unchanged as the oracle that any
// faster generator must agree with move for move.
#pragma once

#include "ai/computer_turn.h"
#include "dictionary/word_store.h"
#include "rules/game_state.h"

namespace kem {

// Tries every placement of the rack within `limits` line by line (fields row by row,
// left to right, the horizontal line of a field before its vertical one) and copies
// each candidate that scores more than the best so far, and at most the cap, into
// `computerMove`; leaves it untouched when no candidate is accepted. `control` is
// asked once per empty field, after both of its lines.
void ReferenceBoardScan(const TComputerPosition& position, const TWordStore& words,
                        bool disabledWords, TLevelLimits limits, TScanControl& control,
                        TMoveRecord& computerMove);

}  // namespace kem
