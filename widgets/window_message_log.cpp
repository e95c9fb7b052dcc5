/*
 * Converts each message to a Qt string and colour once, then hands it to the attached views. The
 * log does not own them: a QPointer becomes null when its view is destroyed, and AddMessage skips
 * it.
 */
#include "widgets/window_message_log.h"

#include "widgets/ui_text.h"

namespace kem {

QColor MessageQColor(MessageColor color) {
  switch (color) {
    case MessageColor::Blue:
      return QColor(0, 0, 255);
    case MessageColor::Maroon:
      return QColor(128, 0, 0);
    case MessageColor::Black:
      return QColor(0, 0, 0);
    case MessageColor::DarkGray:
      return QColor(79, 79, 79);
  }
  // A value that matches no case is shown in black.
  return QColor(0, 0, 0);
}

void TWindowMessageLog::Attach(TMessageView& view) { views_.emplace_back(&view); }

void TWindowMessageLog::AddMessage(std::string_view text, MessageColor color) {
  const QString line = UiText(text);
  const QColor shown = MessageQColor(color);
  for (const QPointer<TMessageView>& view : views_) {
    if (view) view->AddLine(line, shown);
  }
}

}  // namespace kem
