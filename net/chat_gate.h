// The host's limit on one player's chat: a burst of lines, then one line per
// interval. Lines past it are dropped, and a flood is told once, not line by line;
// the gate full again (a quiet spell) ends the flood.
#pragma once

#include <chrono>

namespace kem {

class TChatGate {
 public:
  using TClock = std::chrono::steady_clock;
  enum class TVerdict { Pass, Drop, DropAndTell };

  // Enough for anyone typing; a script pasting lines meets it at once.
  static constexpr int kBurst = 10;
  static constexpr std::chrono::milliseconds kInterval{500};

  TVerdict Next(TClock::time_point now);

 private:
  int lines_ = kBurst;
  TClock::time_point refilled_{};
  bool told_ = false;
};

}  // namespace kem
