#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "settings/settings_defaults.h"
#include "settings/settings_layout.h"

namespace kem {
namespace {

// Owns an open file descriptor.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Close(); }

  bool IsOpen() const { return fd_ >= 0; }
  int Get() const { return fd_; }
  // False when the system reports a failure, which for a written file may be a lost write.
  bool Close() {
    if (fd_ < 0) return true;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
};

// Reads until `size` bytes are in or the file ends; the number of bytes read.
std::size_t ReadUpTo(int fd, std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The length byte and all eight characters must match.
bool HasOurVersion(const TSettingsBytes& record) {
  return record[0] == SettingsVersion.length &&
         std::equal(SettingsVersion.text.begin(), SettingsVersion.text.end(), record.begin() + 1,
                    [](char tag, std::uint8_t byte) { return static_cast<std::uint8_t>(tag) == byte; });
}

// Reads the names part after the record. The count is checked against what the
// file holds before anything is reserved, so a damaged count is a rejected file,
// never a huge allocation.
bool ReadPlayerNames(int fd, std::int32_t count, std::vector<TPlayerName>& names) {
  struct stat info {};
  if (count < 0 || ::fstat(fd, &info) != 0) return false;
  const std::uint64_t fileSize = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
  const std::uint64_t partSize = std::uint64_t(count) * kPlayerNameSize;
  if (fileSize < kSettingsRecordSize || partSize > fileSize - kSettingsRecordSize) return false;

  std::vector<std::uint8_t> part(partSize);
  if (ReadUpTo(fd, part.data(), part.size()) != part.size()) return false;
  names.reserve(static_cast<std::size_t>(count));
  for (std::size_t at = 0; at < part.size(); at += kPlayerNameSize) {
    TPlayerNameBytes bytes;
    std::copy_n(part.begin() + static_cast<std::ptrdiff_t>(at), kPlayerNameSize, bytes.begin());
    names.push_back(DecodePlayerName(bytes));
  }
  return true;
}

// The whole file. The count written is the size of the list actually held, so the
// file always holds as many names as it says.
std::vector<std::uint8_t> SettingsFileBytes(const TSettingsStore& store) {
  TGameSettings record = store.Settings;
  record.PlayersCount = static_cast<std::int32_t>(store.PlayerNames.size());
  record.CPULevel = RecordedLevel(record.CPULevel);
  const TSettingsBytes head = EncodeSettings(record);
  std::vector<std::uint8_t> bytes(head.begin(), head.end());
  for (const TPlayerName& name : store.PlayerNames) {
    const TPlayerNameBytes nameBytes = EncodePlayerName(name);
    bytes.insert(bytes.end(), nameBytes.begin(), nameBytes.end());
  }
  return bytes;
}

}  // namespace

bool LoadSettings(const std::string& folder, TSettingsStore& store) {
  FileHandle file(::open((folder + kSettingsFileName).c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.IsOpen()) return false;
  TSettingsBytes head{};
  if (ReadUpTo(file.Get(), head.data(), head.size()) != head.size() || !HasOurVersion(head)) {
    return false;
  }
  TGameSettings scratch = DecodeSettings(head);
  scratch.CPULevel = RecordedLevel(scratch.CPULevel);
  std::vector<TPlayerName> names;
  if (!ReadPlayerNames(file.Get(), scratch.PlayersCount, names)) return false;
  store.Settings = scratch;
  store.PlayerNames = std::move(names);
  return true;
}

bool SaveSettings(const std::string& folder, const TSettingsStore& store) {
  const std::string target = folder + kSettingsFileName;
  // One fixed name: a save cut off by a kill leaves at most this one file, which the
  // next save replaces. Whatever holds the name (even a link) is removed, not followed.
  const std::string temporary = target + ".tmp";
  ::unlink(temporary.c_str());
  FileHandle file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!file.IsOpen()) return false;
  const bool written =
      WriteAll(file.Get(), SettingsFileBytes(store)) && ::fsync(file.Get()) == 0 && file.Close();
  if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

void EstablishSettings(const std::string& folder, TSettingsStore& store) {
  store.DefaultSettings = MakeDefaultSettings();
  if (!LoadSettings(folder, store)) {
    store.Settings = store.DefaultSettings;
    store.PlayerNames = MakeDefaultPlayerNames();
  }
}

}  // namespace kem
