// Fixed-capacity texts as they lie in files and network messages: a length byte
// followed by `Capacity` bytes of Windows-1250 text.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kem {

template <std::size_t Capacity>
struct ShortString {
  static_assert(Capacity >= 1 && Capacity <= 255);
  std::uint8_t length = 0;
  std::array<char, Capacity> text{};

  // Stores `value`, cut to the capacity. Bytes after the text are left as they are:
  // they carry no meaning and are written to files as they stand.
  void Set(std::string_view value) {
    const std::size_t n = std::min(value.size(), Capacity);
    std::copy_n(value.data(), n, text.data());
    length = static_cast<std::uint8_t>(n);
  }

  // The text; a length byte beyond the capacity (as a damaged file may hold) reads
  // as the whole capacity.
  std::string Get() const {
    return std::string(text.data(), std::min<std::size_t>(length, Capacity));
  }
};

static_assert(sizeof(ShortString<8>) == 9);
static_assert(sizeof(ShortString<64>) == 65);
static_assert(sizeof(ShortString<255>) == 256);

}  // namespace kem
