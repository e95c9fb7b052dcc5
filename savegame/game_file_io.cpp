// Reading and writing game files. A write never leaves a half-written file under the
// real name: a crash or a full disk keeps the previous file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "savegame/game_file.h"

namespace kem {
namespace {

// The rename itself reaches the disk only with its folder.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteGameFile(const std::filesystem::path& path, const TSavedGame& saved) {
  const std::vector<std::uint8_t> bytes = EncodeGameFile(saved);
  std::string temp = path.string() + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  ::fchmod(fd, 0644);
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) ::close(fd);
  const bool written = file != nullptr &&
                       std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                       std::fflush(file) == 0 && ::fsync(fd) == 0;
  const bool closed = file != nullptr && std::fclose(file) == 0;
  if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

TGameFileRead ReadGameFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, "Nie mo\xBFna otworzy\xE6 pliku gry"};
  std::vector<std::uint8_t> bytes;
  char buffer[1 << 16];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + file.gcount());
    if (bytes.size() > kGameFileMaxSize) return {std::nullopt, "To nie jest plik zapisanej gry"};
  }
  if (file.bad()) return {std::nullopt, "Nie mo\xBFna odczyta\xE6 pliku gry"};
  return DecodeGameFile(bytes);
}

}  // namespace kem
