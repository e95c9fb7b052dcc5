// TMessageView: one of the two message logs on screen (the menu's and the game
// window's `Messages`). Read-only; lines are always plain text. Only the newest
// kMaxLogLines lines are kept, so a long session or a flood cannot swell it.
#pragma once

#include <QPlainTextEdit>

namespace kem {

inline constexpr int kMaxLogLines = 5000;

class TMessageView : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMessageView(QWidget* parent = nullptr);

  // Appends `text` in `color` and scrolls to it; every line break in it starts a new
  // line of the same colour.
  void AddLine(const QString& text, QColor color);
};

}  // namespace kem
