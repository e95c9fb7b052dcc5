// The history of a game beside its record lines: the position each turn began from
// and every move carried out, so a game can be resumed, taken back and looked at.
#pragma once

#include <cstdint>

#include "rules/game_record.h"

namespace kem {

// A game dealt from `seed`: no moves yet, and its first turn begins from `game`.
void BeginMoveHistory(TGameRecord& record, const TGameState& game, std::uint32_t seed);

// A turn begins from `game`.
void NoteTurnStart(TGameRecord& record, const TGameState& game);

// The seat whose turn came first in a history kept from the deal: its first move's,
// else the seat on turn at the start of the current turn.
int FirstMover(const TGameRecord& record);

// `move` of the turn that began last is being carried out.
void NoteMovePlayed(TGameRecord& record, const TMoveRecord& move);

}  // namespace kem
