// What a game list was made from: the program's version and the size and time of the
// word list and the morphological dictionary, one line each, kept beside the list as
// "<list>.zrodla". The list is made again when they no longer match (a dictionary
// installed after the first start, a new wpolish, a new program). The package's
// make-game-list writes the same lines for the list it makes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kem {

// "Kem 1.23\n60385703 1647907200 /usr/share/dict/polish\nbrak /usr/share/java/...\n"
std::string GameListSources(std::string_view programVersion, const std::filesystem::path& words,
                            const std::filesystem::path& morph);

// "<list>.zrodla".
std::filesystem::path GameListSourcesFile(const std::filesystem::path& list);

// Whether the list at `list` was made from exactly `sources` (false without a record).
bool GameListMadeFrom(const std::filesystem::path& list, std::string_view sources);

}  // namespace kem
