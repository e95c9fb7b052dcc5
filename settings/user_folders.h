// The user's own folders after the XDG base directory rules. Whatever the program
// keeps beyond the fixed "kem.dat" (window places, saved games, a prepared word
// list, caches) goes into these, each a "kem" folder under its base.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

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

// Where "kem.dat" is read and written, ending in '/': the program's own folder when
// it can be written there (a build tree), else the config folder (an installed
// program, in a folder it cannot write or in a "bin" or "games" folder), made when missing. The
// program's folder too when no config folder can be had.
std::string SettingsFolder(const std::string& exeFolder, const TUserFolders& folders);

}  // namespace kem
