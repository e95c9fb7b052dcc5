// Reading a file whole through its descriptor.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kem {

// Reads `size` bytes from `offset` of the open file `fd`; false when it gives fewer.
bool ReadAt(int fd, std::uint8_t* into, std::size_t size, std::uint64_t offset);

}  // namespace kem
