// What loading the dictionary needs from the table it runs at: the game session
// implements it; tests record the calls.
#pragma once

#include <string_view>

#include "text/message_log.h"

namespace kem {

class TDictionaryHost {
 public:
  virtual ~TDictionaryHost() = default;
  // The log that the progress lines go to.
  virtual TMessageLog& Log() = 0;
  // Repaints the menu at once: the load blocks the window, and the line just logged
  // must show while it works.
  virtual void RepaintMenu() = 0;
  // A modal message box; Windows-1250 text.
  virtual void ShowMessage(std::string_view text) = 0;
  virtual void RefreshMenu() = 0;
};

}  // namespace kem
