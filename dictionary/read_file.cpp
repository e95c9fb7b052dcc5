/*
 * Reads byte ranges with pread, which neither uses nor moves the descriptor's own position;
 * ReadPieces calls ReadAt for pieces of up to 1 MiB.
 */
#include "dictionary/read_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace kem {

bool ReadAt(int fd, std::uint8_t* into, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    const ssize_t got = ::pread(fd, into, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // A result of 0 means the file ended early, which fails like an error; `into` may then be
    // partly filled.
    if (got <= 0) return false;
    into += got;
    size -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

bool ReadPieces(int fd, std::uint64_t size, const std::function<bool(const std::uint8_t*, std::size_t)>& take) {
  constexpr std::size_t kPiece = 1 << 20;
  const auto piece = std::make_unique_for_overwrite<std::uint8_t[]>(kPiece);
  for (std::uint64_t at = 0; at < size; at += kPiece) {
    // The last piece is what remains: 2.5 MiB arrive as 1, 1 and 0.5. The buffer is reused, so
    // `take` must not keep its pointer.
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, size - at));
    if (!ReadAt(fd, piece.get(), length, at) || !take(piece.get(), length)) return false;
  }
  return true;
}

}  // namespace kem
