// The server's log: one line per event on stdout, in UTF-8, written at once, so that a
// journal or a container's log reads it as it happens.
#pragma once

#include <string_view>

namespace kem {

class TServerLog {
 public:
  virtual ~TServerLog() = default;
  // `table` 0: the server itself; UTF-8 text.
  virtual void Line(int table, std::string_view text);
};

}  // namespace kem
