// Taking moves back in a game against the computer: the player's last move and the
// computer's answers after it go, and the game stands exactly as it stood when that
// move's turn began (board, racks, bag and its generator, clocks, record).
#pragma once

#include <cstddef>
#include <optional>

#include "rules/game_host.h"

namespace kem {

// The record line that marks a game in which moves were taken back.
inline constexpr char kTakenBackLine[] = ": cofni\xEAto ruch";

// Where "Cofnij ruch" leads: the index in the record's moves of the last move of the
// one person at this computer, in a game without a session whose every other seat in
// play is the computer; none otherwise, after the end, or before that seat has moved.
std::optional<std::size_t> TakeBackPoint(const TGameContext& ctx);

// Takes back move `index` and every move after it, marks the record and goes on from
// the restored turn (a computer on turn thinks again). A computer still thinking must
// have been stopped and disowned by the caller.
void TakeBackTo(TGameContext& ctx, std::size_t index);

}  // namespace kem
