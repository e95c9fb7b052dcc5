// Finished games that could not be written to the database (another program held it
// too long, or it could not be opened): one file each in a folder beside it, written
// into the database at its next opening and then removed. A file keeps the rows
// themselves, so that a game is recorded later exactly as it would have been now.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "stats/game_rows.h"

namespace kem {

// The folder of the games waiting for `databaseFile`.
std::filesystem::path PendingFolder(const std::filesystem::path& databaseFile);

// A pending game's bytes: "KEMCZEKA", the game's rows, its seats' and its moves', and
// the saved game file.
std::vector<std::uint8_t> EncodePendingGame(const TGameRows& game);
std::optional<TGameRows> DecodePendingGame(std::span<const std::uint8_t> bytes);

// Writes a new file into the folder (made when missing); false when it cannot.
bool KeepPendingGame(const std::filesystem::path& folder, const TGameRows& game);

// A pending file read back; none when it cannot be read or is not whole.
std::optional<TGameRows> ReadPendingGame(const std::filesystem::path& file);

// The folder's pending files, oldest first.
std::vector<std::filesystem::path> PendingFiles(const std::filesystem::path& folder);

}  // namespace kem
