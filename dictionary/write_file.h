// Writing a cache file whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>

namespace kem {

// Writes the pieces one after another to "<path>.tmp" and renames it to `path`, so a
// reader never sees half a file. False on any failure (a full disk, a file-size
// limit, a folder that cannot be written); the temporary file is then removed.
bool WriteFileAtomically(const std::filesystem::path& path,
                         std::initializer_list<std::span<const std::uint8_t>> pieces);

}  // namespace kem
