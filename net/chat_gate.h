// A limit on how often something is let through: a burst, then one per interval.
// What comes past it is dropped, and a flood is told once, not each time; the gate
// full again (a quiet spell) ends the flood. The host limits each player's chat with
// it, and its answers to discovery queries.
#pragma once

#include <chrono>

namespace kem {

class TRateGate {
 public:
  using TClock = std::chrono::steady_clock;
  enum class TVerdict { Pass, Drop, DropAndTell };

  TRateGate(int burst, std::chrono::milliseconds interval) : burst_(burst), interval_(interval), left_(burst) {}

  TVerdict Next(TClock::time_point now);

 private:
  int burst_;
  std::chrono::milliseconds interval_;
  int left_;
  TClock::time_point refilled_{};
  bool told_ = false;
};

// One player's chat at the host.
class TChatGate : public TRateGate {
 public:
  // Enough for anyone typing; a script pasting lines meets it at once.
  static constexpr int kBurst = 10;
  static constexpr std::chrono::milliseconds kInterval{500};

  TChatGate() : TRateGate(kBurst, kInterval) {}
};

// Every frame one player sends to the host. A game sends a move a turn, a ping every
// few seconds and chat within its own gate; far more than that is a flood, and the
// sender is cut before it costs the others anything.
class TFrameGate : public TRateGate {
 public:
  static constexpr int kBurst = 60;
  static constexpr std::chrono::milliseconds kInterval{50};

  TFrameGate() : TRateGate(kBurst, kInterval) {}
};

}  // namespace kem
