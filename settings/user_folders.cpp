/*
 * Derives the user's folders from environment variables and chooses where the settings file lives.
 * Finding the folders only builds paths; a folder is created when MakeUserFolder is called, as
 * SettingsFolder does once the program's own folder is ruled out.
 */
#include "settings/user_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace kem {
namespace {

std::filesystem::path BaseFolder(const TGetEnv& getEnv, const char* variable,
                                 const char* underHome) {
  const char* value = getEnv(variable);
  // The first-character test turns away an empty value as well as a relative one.
  if (value != nullptr && value[0] == '/') return std::filesystem::path(value) / "kem";
  const char* home = getEnv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / underHome / "kem";
  return {};
}

}  // namespace

TUserFolders FindUserFolders(const TGetEnv& getEnv) {
  return TUserFolders{
      .Config = BaseFolder(getEnv, "XDG_CONFIG_HOME", ".config"),
      .Data = BaseFolder(getEnv, "XDG_DATA_HOME", ".local/share"),
      .Cache = BaseFolder(getEnv, "XDG_CACHE_HOME", ".cache"),
  };
}

TUserFolders FindUserFolders() {
  return FindUserFolders([](const char* name) { return std::getenv(name); });
}

bool MakeUserFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // create_directories also returns false for a folder that already exists, so its result is not
  // used.
  return !error && std::filesystem::is_directory(folder, error);
}

std::string SettingsFolder(const std::string& exeFolder, const TUserFolders& folders) {
  // An installed program is in a bin or games folder, which even root must not fill
  // with settings.
  const std::filesystem::path folder = std::filesystem::path(exeFolder).parent_path().filename();
  // The ending '/' matters above: "/usr/bin/" gives "bin", while "/usr/bin" would give "usr".
  const bool installed = folder == "bin" || folder == "games";
  const bool writable = !installed && ::access(exeFolder.c_str(), W_OK) == 0;
  if (writable || !MakeUserFolder(folders.Config)) return exeFolder;
  // Joining an empty path adds the ending '/'.
  return (folders.Config / "").string();
}

}  // namespace kem
