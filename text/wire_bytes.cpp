/*
 * Every read passes through one bounds check, which alone moves the position and sets the lasting
 * failure flag.
 */
#include "text/wire_bytes.h"

#include <algorithm>

namespace kem {

void TWireWriter::Text(std::string_view text, std::size_t capacity) {
  const std::size_t n = std::min({text.size(), capacity, std::size_t{255}});
  U8(static_cast<std::uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i) U8(static_cast<std::uint8_t>(text[i]));
}

std::span<const std::uint8_t> TWireReader::Bytes(std::size_t size) {
  // Compares with what is left, since `at_ + size` could overflow; `at_` never passes the end.
  if (!ok_ || bytes_.size() - at_ < size) {
    ok_ = false;
    return {};
  }
  const auto part = bytes_.subspan(at_, size);
  at_ += size;
  return part;
}

std::string TWireReader::Text(std::size_t capacity) {
  const auto text = Bytes(U8());
  // The full length is already consumed, so cutting the text does not shift the next field.
  return std::string(text.begin(), text.begin() + std::min(text.size(), capacity));
}

std::uint32_t TWireReader::Get(int size) {
  const auto part = Bytes(static_cast<std::size_t>(size));
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < part.size(); ++i) value |= std::uint32_t{part[i]} << (8 * i);
  return value;
}

}  // namespace kem
