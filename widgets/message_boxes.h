// The program's message boxes. They go through here, so tests can answer them
// without a modal loop.
#pragma once

#include <QString>
#include <functional>

#include "text/message_log.h"

class QWidget;

namespace kem {

struct TMessageBoxes {
  std::function<void(QWidget* parent, const QString& text)> Show;
  // Yes / No with a caption; true for Yes.
  std::function<bool(QWidget* parent, const QString& caption, const QString& text)> AskYesNo;
  // Answers an open AskYesNo with No, when what it asked about has ended meanwhile.
  std::function<void()> CloseQuestion;

  // Show, one box at a time: a message raised while a box is open (a peer repeating
  // what caused it, say) goes to `log` instead of stacking a box on the box.
  void ShowOnce(QWidget* parent, const QString& text, TMessageLog& log);
  bool Showing = false;
};

// Plain QMessageBox.
TMessageBoxes ModalMessageBoxes();

}  // namespace kem
