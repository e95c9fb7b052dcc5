// One file out of a zip archive (a .jar is one), read from the archive's bytes. The
// archive is outside input: every offset and size is checked, the inflated size is
// capped and the CRC must match.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kem {

struct TZipEntry {
  bool Found = false;
  std::vector<std::uint8_t> Bytes;
  std::string Error;  // why the entry could not be read; empty when it was
};

// Entries larger than this when unpacked are refused, unless the caller asks for less.
inline constexpr std::size_t kZipEntryLimit = 64u << 20;

// The entry called `name` (its full path inside the archive), when it unpacks to at
// most `limit` bytes. Stored and deflated entries are read; ZIP64 archives and other
// methods are refused with an error.
TZipEntry ReadZipEntry(std::string_view archive, std::string_view name, std::size_t limit = kZipEntryLimit);

}  // namespace kem
