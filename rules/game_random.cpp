/*
 * Turns the steady clock's tick count into a seed; narrowing drops the upper bits.
 */
#include "rules/game_random.h"

#include <chrono>

namespace kem {

std::uint32_t SeedFromClock() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(ticks);
}

}  // namespace kem
