// The message log on screen: every line goes to each attached view, in the order
// they were attached (the menu's log first, then the game window's).
#pragma once

#include <QColor>
#include <QPointer>
#include <vector>

#include "text/message_log.h"
#include "widgets/message_view.h"

namespace kem {

// The colour of a log line as shown: blue, maroon, black, dark grey (79, 79, 79).
QColor MessageQColor(MessageColor color);

class TWindowMessageLog final : public TMessageLog {
 public:
  void Attach(TMessageView& view);
  // Windows-1250 text; "\r\n" inside it gives several lines of the same colour.
  void AddMessage(std::string_view text, MessageColor color) override;

 private:
  std::vector<QPointer<TMessageView>> views_;
};

}  // namespace kem
