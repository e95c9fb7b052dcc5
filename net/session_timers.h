// The clocks of a network session. Tests shorten them instead of waiting.
#pragma once

#include <chrono>

namespace kem {

struct TSessionTimers {
  std::chrono::milliseconds Hello{5000};     // a new connection must say HELLO within this
  std::chrono::milliseconds Ping{5000};      // every link sends PING this often
  std::chrono::milliseconds Silence{15000};  // a link heard nothing from for this long is dropped;
                                             // also the limit for reaching a host
};

}  // namespace kem
