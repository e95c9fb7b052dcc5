// The built-in settings: the version tag, the default record and the default
// player-name list, used when "kem.dat" is missing or cannot be used.
#pragma once

#include <vector>

#include "settings/settings_record.h"

namespace kem {

// First field of every settings record written; a file or a network peer with any
// other tag (length byte included) is of another version.
inline constexpr ShortString<8> SettingsVersion{8, {'1', '.', '2', '2', ' ', ' ', ' ', ' '}};

// Seat 1 the first named player, seat 2 the computer; level 3, 2 minutes a move,
// 15 minutes a game. Every byte the defaults do not name is zero.
TGameSettings MakeDefaultSettings();

// One player, "Gracz".
std::vector<TPlayerName> MakeDefaultPlayerNames();

}  // namespace kem
