// What "kem-tool stats" prints of a game database: how many games and moves, and for
// every player the figures, then the same against each opponent; as text or JSON.
#pragma once

#include <cstdint>
#include <string>

#include "stats/game_database.h"

namespace kem::tool {

// UTF-8 text, one line per player and one per opponent under it.
std::string StatsText(const TGameDatabase& db, std::uintmax_t fileBytes);

// One JSON object: "games", "moves", "file_bytes", "players" (each with "opponents").
std::string StatsJson(const TGameDatabase& db, std::uintmax_t fileBytes);

}  // namespace kem::tool
