// A game in play to its file, and a saved game back into play at this computer.
#pragma once

#include <array>
#include <vector>

#include "rules/game_host.h"
#include "savegame/game_file.h"

namespace kem {

// The game of `ctx` as it stands now.
TSavedGame CaptureGame(const TGameContext& ctx);

// Makes the settings play the saved game at this computer: each seat as `playedBy`
// says (Empty, Computer, or Local for a person here, whose name joins `names` when it
// is not there yet), and the dictionary, level, time limits and disallowed words of
// the saved game.
void SeatSavedGame(const TSavedGame& saved, const std::array<TSeatKind, kSeats>& playedBy,
                   TGameSettings& settings, std::vector<TPlayerName>& names);

// How the seats went on at the last save: a remote seat of a network game becomes
// the computer unless the host chooses otherwise.
std::array<TSeatKind, kSeats> SavedSeatKinds(const TSavedGame& saved);

// Opens the game window on the saved game, with the settings and seats already made
// by SeatSavedGame and the dictionary ready: paused when asked, the clocks where they
// stood; a computer on turn starts thinking (held while paused).
void ResumeGame(TGameContext& ctx, const TSavedGame& saved, bool paused);

}  // namespace kem
