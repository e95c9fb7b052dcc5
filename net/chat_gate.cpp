#include "net/chat_gate.h"

namespace kem {

TRateGate::TVerdict TRateGate::Next(TClock::time_point now) {
  if (refilled_ == TClock::time_point{}) refilled_ = now;
  const auto earned = (now - refilled_) / interval_;
  if (earned >= burst_ - left_) {
    left_ = burst_;
    refilled_ = now;
    told_ = false;  // a quiet spell ends a flood; the next one is told again
  } else if (earned > 0) {
    left_ += static_cast<int>(earned);
    refilled_ += earned * interval_;
  }
  if (left_ > 0) {
    --left_;
    return TVerdict::Pass;
  }
  if (told_) return TVerdict::Drop;
  told_ = true;
  return TVerdict::DropAndTell;
}

}  // namespace kem
