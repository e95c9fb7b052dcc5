// Writing a cache file whole or not at all, sealed: read-only for everybody and with
// a modification time of our choosing, which any later write to the file replaces.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>

namespace kem {

// The modification time to seal a file written from now on with: earlier than any
// time a write can give the file from now on, in whole seconds that every file
// system keeps exactly. Nanoseconds since 1970.
std::int64_t SealTime();

// Writes the pieces one after another to "<path>.tmp", seals it with `sealTime` and
// renames it to `path`, so a reader never sees half a file and a file in use is
// never written over. False on any failure (a full disk, a file-size limit, a
// folder that cannot be written); the temporary file is then removed.
bool WriteFileAtomically(const std::filesystem::path& path,
                         std::initializer_list<std::span<const std::uint8_t>> pieces, std::int64_t sealTime);

}  // namespace kem
