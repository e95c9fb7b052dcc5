/*
 * Resolves Linux's /proc/self/exe link and cuts the program's name off, leaving its folder.
 */
#include "settings/exe_folder.h"

#include <filesystem>
#include <system_error>

namespace kem {

std::string FindExeFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !exe.has_parent_path()) return "./";
  std::string folder = exe.parent_path().string();
  // The root folder already ends in a slash and must not get a second one.
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace kem
