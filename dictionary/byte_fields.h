// Numbers in the cache files: little-endian, as the machine that writes and reads them.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace kem {

template <typename T>
void PutField(std::vector<std::uint8_t>& out, T value) {
  const std::size_t at = out.size();
  out.resize(at + sizeof(T));
  std::memcpy(out.data() + at, &value, sizeof(T));
}

template <typename T>
T GetField(const std::uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof(T));
  return value;
}

}  // namespace kem
