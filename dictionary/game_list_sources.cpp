#include "dictionary/game_list_sources.h"

#include <sys/stat.h>

#include <fstream>

namespace kem {
namespace {

// As `stat -L -c '%s %Y %n'` prints it; "brak PATH" for a file that is not there.
std::string SourceLine(const std::filesystem::path& file) {
  struct stat facts {};
  if (::stat(file.c_str(), &facts) != 0) return "brak " + file.string() + "\n";
  return std::to_string(facts.st_size) + " " + std::to_string(facts.st_mtime) + " " + file.string() + "\n";
}

}  // namespace

std::string GameListSources(std::string_view programVersion, const std::filesystem::path& words,
                            const std::filesystem::path& morph) {
  return std::string(programVersion) + "\n" + SourceLine(words) + SourceLine(morph);
}

std::filesystem::path GameListSourcesFile(const std::filesystem::path& list) {
  std::filesystem::path file = list;
  file += ".zrodla";
  return file;
}

bool GameListMadeFrom(const std::filesystem::path& list, std::string_view sources) {
  std::ifstream in(GameListSourcesFile(list), std::ios::binary);
  if (!in) return false;
  // A record is a few short lines; a longer file is no record of ours.
  std::string text(sources.size() + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text == sources;
}

}  // namespace kem
