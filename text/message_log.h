// The message log that every subsystem writes to (the menu's and the game window's logs).
#pragma once

#include <string_view>

namespace kem {

enum class MessageColor {
  Blue,      // game and session events
  Maroon,    // game information
  Black,     // chat received
  DarkGray,  // one's own chat
};

class TMessageLog {
 public:
  virtual ~TMessageLog() = default;
  // One line of Windows-1250 text, always shown as plain text.
  virtual void AddMessage(std::string_view text, MessageColor color) = 0;
};

}  // namespace kem
