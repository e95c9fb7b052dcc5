#include "dictionary/write_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kem {
namespace {

constexpr std::int64_t kSecond = 1000000000;

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

bool Seal(int fd, std::int64_t sealTime) {
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(sealTime / kSecond), 0}};
  return ::futimens(fd, times) == 0;
}

}  // namespace

std::int64_t SealTime() {
  // File times come from the coarse clock; two seconds back, rounded to even seconds,
  // no write from now on can meet it, even where times are kept in steps of two.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return (static_cast<std::int64_t>(now.tv_sec) / 2 * 2 - 2) * kSecond;
}

bool WriteFileAtomically(const std::filesystem::path& path,
                         std::initializer_list<std::span<const std::uint8_t>> pieces, std::int64_t sealTime) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::error_code error;
  std::filesystem::remove(temporary, error);  // a read-only one left by a failed write
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
  if (fd < 0) return false;
  bool written = true;
  for (std::span<const std::uint8_t> piece : pieces) written = written && WriteAll(fd, piece);
  written = written && Seal(fd, sealTime);
  written = ::close(fd) == 0 && written;
  if (written) {
    std::filesystem::rename(temporary, path, error);
    if (!error) return true;
  }
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace kem
