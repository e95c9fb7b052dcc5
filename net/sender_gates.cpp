/*
 * Finds or creates the sender's gate, notes when it was heard and lets that gate give the verdict,
 * dropping others when the map is full.
 */
#include "net/sender_gates.h"

#include <algorithm>

namespace kem {

TRateGate::TVerdict TSenderGates::Next(std::uint32_t sender, TRateGate::TClock::time_point now) {
  auto found = senders_.find(sender);
  if (found == senders_.end()) {
    if (senders_.size() >= maxSenders_) MakeRoom(now);
    found = senders_.emplace(sender, TSender{TRateGate(burst_, interval_), now}).first;
  }
  // Heard moves on refused calls too, so a steady flood does not age out into a fresh gate.
  found->second.Heard = now;
  return found->second.Gate.Next(now);
}

void TSenderGates::MakeRoom(TRateGate::TClock::time_point now) {
  // A burst of 16 at 100 ms refills in 1.6 s; senders quiet that long go first.
  const auto refilled = burst_ * interval_;
  std::erase_if(senders_, [&](const auto& entry) { return now - entry.second.Heard >= refilled; });
  if (senders_.size() < maxSenders_) return;
  const auto oldest = std::min_element(senders_.begin(), senders_.end(), [](const auto& a, const auto& b) {
    return a.second.Heard < b.second.Heard;
  });
  senders_.erase(oldest);
}

}  // namespace kem
