#include "net/chat_gate.h"

namespace kem {

TChatGate::TVerdict TChatGate::Next(TClock::time_point now) {
  if (refilled_ == TClock::time_point{}) refilled_ = now;
  const auto earned = (now - refilled_) / kInterval;
  if (earned >= kBurst - lines_) {
    lines_ = kBurst;
    refilled_ = now;
    told_ = false;  // a quiet spell ends a flood; the next one is told again
  } else if (earned > 0) {
    lines_ += static_cast<int>(earned);
    refilled_ += earned * kInterval;
  }
  if (lines_ > 0) {
    --lines_;
    return TVerdict::Pass;
  }
  if (told_) return TVerdict::Drop;
  told_ = true;
  return TVerdict::DropAndTell;
}

}  // namespace kem
