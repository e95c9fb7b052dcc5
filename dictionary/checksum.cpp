/*
 * Bytes are cut into 32-byte blocks, and each block feeds one 8-byte word to each of four lanes.
 * What falls short of a block waits in pending_ until a later Add completes it. Value folds the
 * lanes, the total length and the waiting bytes into one number and changes no state, so more can
 * be added after it.
 */
#include "dictionary/checksum.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kem {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;

std::uint64_t Load8(const std::uint8_t* at) {
  std::uint64_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t input) {
  return std::rotl(lane + input * kPrime2, 31) * kPrime1;
}

std::uint64_t Avalanche(std::uint64_t hash) {
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  return hash ^ (hash >> 32);
}

}  // namespace

void TByteChecksum::Block(const std::uint8_t* block) {
  for (int i = 0; i < 4; ++i) lanes_[i] = Round(lanes_[i], Load8(block + 8 * i));
}

void TByteChecksum::Add(const std::uint8_t* bytes, std::size_t size) {
  total_ += size;
  if (pendingSize_ > 0) {
    const std::size_t take = std::min(size, pending_.size() - pendingSize_);
    std::memcpy(pending_.data() + pendingSize_, bytes, take);
    pendingSize_ += take;
    bytes += take;
    size -= take;
    // The block is still short: 10 bytes waiting and 5 more make 15, and no lane moves yet.
    if (pendingSize_ < pending_.size()) return;
    Block(pending_.data());
    pendingSize_ = 0;
  }
  for (; size >= 32; bytes += 32, size -= 32) Block(bytes);
  std::memcpy(pending_.data(), bytes, size);
  pendingSize_ = size;
}

std::uint64_t TByteChecksum::Value() const {
  std::uint64_t hash = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) +
                       std::rotl(lanes_[3], 18);
  // The tail below is padded with zeros, so without the length a 3-byte tail and the same tail
  // with a zero after it would give one value.
  hash = Round(hash, total_);
  std::array<std::uint8_t, 32> tail{};
  std::memcpy(tail.data(), pending_.data(), pendingSize_);
  for (std::size_t at = 0; at < pendingSize_; at += 8) hash = Round(hash, Load8(tail.data() + at));
  return Avalanche(hash);
}

}  // namespace kem
