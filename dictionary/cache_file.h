// Reading a cache file made from the dictionary. It is mapped, not read, when only
// its owner (ourselves or root) can write it: our own writers only ever rename a new
// file over it, which leaves a mapping of the old one as it was. Any other file is
// read into memory of our own, and the caller checks the copy in full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace kem {

struct TCacheBytes {
  // Size bytes and a 0 after them, so that a zero-terminated entry of arbitrary
  // bytes ends within the memory; null when the file cannot be read.
  std::shared_ptr<const std::uint8_t> Bytes;
  std::size_t Size = 0;
  bool Mapped = false;
  // The file's modification time, nanoseconds since 1970: it is the seal its writer
  // gave it (see write_file.h) as long as nothing has written it since.
  std::int64_t ModifiedAt = 0;
};

// The regular file at `path`, when it is no larger than `limit` bytes.
TCacheBytes ReadCacheFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace kem
