// Rate gates kept for each sender address, so that one sender's flood meets only its
// own gate and leaves the others theirs.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "net/chat_gate.h"

namespace kem {

class TSenderGates {
 public:
  // At most `maxSenders` gates are kept: a sender quiet long enough for its gate to be
  // full again is forgotten (a new gate is the same), and when more are heard at once
  // the one heard longest ago makes room, so forged addresses cost no memory.
  TSenderGates(int burst, std::chrono::milliseconds interval, std::size_t maxSenders)
      : burst_(burst), interval_(interval), maxSenders_(maxSenders) {}

  TRateGate::TVerdict Next(std::uint32_t sender, TRateGate::TClock::time_point now);
  std::size_t Senders() const { return senders_.size(); }

 private:
  struct TSender {
    TRateGate Gate;
    TRateGate::TClock::time_point Heard;
  };
  void MakeRoom(TRateGate::TClock::time_point now);

  int burst_;
  std::chrono::milliseconds interval_;
  std::size_t maxSenders_;
  std::unordered_map<std::uint32_t, TSender> senders_;
};

}  // namespace kem
