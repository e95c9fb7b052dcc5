// A new game from the menu's choices: what "Start" does on this computer, and on a
// network client when the host's start arrives.
#pragma once

#include <cstdint>

#include "rules/game_host.h"

namespace kem {

// Sets up and opens a new game dealt from `seed`: the clock's seed on this computer
// or a host, the host's seed on a client (a host sends it to the clients). False,
// with the previous game untouched, when no seat is in play (after a message box) or
// the dictionary is not ready.
bool StartGame(TGameContext& ctx, std::uint32_t seed);

// What the game window shows for the game of `ctx` (title, exit caption, pause, bar).
TGameWindowStart GameWindowStart(const TGameContext& ctx);

}  // namespace kem
