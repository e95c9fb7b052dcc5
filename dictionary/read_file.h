// Reading a file whole through its descriptor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace kem {

// Reads `size` bytes from `offset` of the open file `fd`; false when it gives fewer.
bool ReadAt(int fd, std::uint8_t* into, std::size_t size, std::uint64_t offset);

// Reads the first `size` bytes of `fd` a piece at a time, so that it costs no memory,
// and hands each piece to `take`; false when the file gives fewer or `take` stops it.
bool ReadPieces(int fd, std::uint64_t size, const std::function<bool(const std::uint8_t*, std::size_t)>& take);

}  // namespace kem
