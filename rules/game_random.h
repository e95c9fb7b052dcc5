// The game's own random generator. All chance in a game (the first seat and every
// shuffle of the bag) comes from it, so peers that start from one seed deal one game.
#pragma once

#include <cstdint>

namespace kem {

struct TGameRandom {
  std::uint32_t Seed = 0;

  // A number 0..n-1 for n >= 1: seed := seed * 134775813 + 1 (mod 2^32), then the
  // upper half of the 64-bit product seed * n.
  std::uint32_t Random(std::uint32_t n) {
    Seed = Seed * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Seed) * n) >> 32);
  }

  bool operator==(const TGameRandom&) const = default;
};

// A seed from the high-resolution clock (its low 32 bits).
std::uint32_t SeedFromClock();

}  // namespace kem
