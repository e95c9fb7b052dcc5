// The user's own folders after the XDG base directory rules. Whatever the program
// keeps beyond the fixed "kem.dat" (window places, saved games, a prepared word
// list, caches) goes into these, each a "kem" folder under its base.
#pragma once

#include <filesystem>
#include <functional>

namespace kem {

struct TUserFolders {
  std::filesystem::path Config;  // $XDG_CONFIG_HOME/kem, else ~/.config/kem
  std::filesystem::path Data;    // $XDG_DATA_HOME/kem, else ~/.local/share/kem
  std::filesystem::path Cache;   // $XDG_CACHE_HOME/kem, else ~/.cache/kem
};

// Reads the environment through `getEnv` (null for an unset name), so tests hand
// their own. A relative XDG value is ignored, as the rules say. A folder is empty
// when neither its variable nor HOME gives an absolute base.
using TGetEnv = std::function<const char*(const char* name)>;
TUserFolders FindUserFolders(const TGetEnv& getEnv);

// The process environment.
TUserFolders FindUserFolders();

// Creates `folder` and its parents; false when it cannot be made.
bool MakeUserFolder(const std::filesystem::path& folder);

}  // namespace kem
