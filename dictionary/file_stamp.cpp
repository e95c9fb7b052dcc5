#include "dictionary/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "dictionary/checksum.h"
#include "dictionary/read_file.h"

namespace kem {
namespace {

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

bool ExamineFile(int fd, TWordsKey& key, TFileStamp& stamp) {
  // A write in the clock tick of the file's last change would leave its change time
  // as it is: a change time not before this moment tells nothing.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  key.FileSize = static_cast<std::uint64_t>(info.st_size);
  key.FileTime = Nanoseconds(info.st_mtim);
  const std::int64_t change = Nanoseconds(info.st_ctim);
  stamp = {change < Nanoseconds(now) ? change : 0, static_cast<std::uint64_t>(info.st_ino)};
  return true;
}

bool FileChecksum(int fd, std::uint64_t size, std::uint64_t& checksum) {
  TByteChecksum bytes;
  if (!ReadPieces(fd, size, [&](const std::uint8_t* piece, std::size_t length) {
        bytes.Add(piece, length);
        return true;
      })) {
    return false;
  }
  checksum = bytes.Value();
  return true;
}

TFileStamp SettledStamp(const std::string& path, const TWordsKey& key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  TWordsKey before;
  TWordsKey after;
  TFileStamp stamp;
  TFileStamp stampAfter;
  std::uint64_t checksum = 0;
  // Unchanged while it is read: a write from the look before on moves the change time.
  const bool settled = ExamineFile(fd, before, stamp) && stamp.Change != 0 && before.FileSize == key.FileSize &&
                       before.FileTime == key.FileTime && FileChecksum(fd, key.FileSize, checksum) &&
                       checksum == key.FileChecksum && ExamineFile(fd, after, stampAfter) && after == before &&
                       stampAfter == stamp;
  if (fd >= 0) ::close(fd);
  return settled ? stamp : TFileStamp{};
}

}  // namespace kem
