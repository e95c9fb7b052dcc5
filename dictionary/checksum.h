// Fast 64-bit checksums of the dictionary's files and words, for the caches made
// from them. They notice change and damage; they are no protection against forgery,
// which the caches meet by checking what they read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kem {

// A checksum of a run of bytes given in pieces, four independent lanes of 8-byte
// words at a time so that it keeps up with memory. The same bytes give the same
// value however they are split into pieces.
class TByteChecksum {
 public:
  void Add(const std::uint8_t* bytes, std::size_t size);
  std::uint64_t Value() const;

 private:
  void Block(const std::uint8_t* block);

  std::array<std::uint64_t, 4> lanes_{0x243F6A8885A308D3ull, 0x13198A2E03707344ull,
                                      0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
  std::array<std::uint8_t, 32> pending_{};
  std::size_t pendingSize_ = 0;
  std::uint64_t total_ = 0;
};

}  // namespace kem
