// Little-endian bytes on the wire: a writer that appends and a reader that never reads
// past the end (a short read fails and stays failed, so a caller checks once at the end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kem {

using TWireBytes = std::vector<std::uint8_t>;

class TWireWriter {
 public:
  void U8(std::uint8_t value) { bytes_.push_back(value); }
  void U16(std::uint16_t value) { Put(value, 2); }
  void U32(std::uint32_t value) { Put(value, 4); }
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void Bytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  // A length byte and the text, cut to `capacity` (at most 255), without padding.
  void Text(std::string_view text, std::size_t capacity);

  TWireBytes Take() { return std::move(bytes_); }

 private:
  void Put(std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  TWireBytes bytes_;
};

class TWireReader {
 public:
  explicit TWireReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t U8() { return static_cast<std::uint8_t>(Get(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Get(2)); }
  std::uint32_t U32() { return Get(4); }
  std::int32_t I32() { return static_cast<std::int32_t>(Get(4)); }
  // The next `size` bytes; empty (and failed) when fewer are left.
  std::span<const std::uint8_t> Bytes(std::size_t size);
  // A length byte and that many bytes of text; a longer text is cut to `capacity`.
  std::string Text(std::size_t capacity);
  std::span<const std::uint8_t> Rest() { return Bytes(Left()); }

  std::size_t Left() const { return ok_ ? bytes_.size() - at_ : 0; }
  bool Ok() const { return ok_; }
  // Everything read and nothing left over.
  bool Done() const { return ok_ && at_ == bytes_.size(); }

 private:
  std::uint32_t Get(int size);

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace kem
