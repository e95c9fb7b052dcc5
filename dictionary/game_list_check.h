// Whether a file is a word list a game can be played with, by the loader's own rules:
// a regular file of a sane size, every line of it letters of the alphabet (a CR before
// the line feed allowed), at least one word. A list from outside (named by a saved
// game, or written by another process) is checked before it is loaded or put in place.
#pragma once

#include <cstdint>
#include <filesystem>

namespace kem {

// Several times the Polish list (40 MB).
inline constexpr std::uint64_t kMaxGameListSize = 256u << 20;

// Null when the file at `path` is such a list; else why not, Windows-1250 text for the user.
const char* GameListFault(const std::filesystem::path& path);

}  // namespace kem
