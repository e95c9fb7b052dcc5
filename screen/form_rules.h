// TFormRules: "Zasady gry", the rules of the game in Polish, opened with F1 from the
// menu and the game window.
#pragma once

#include <QDialog>
#include <QTextBrowser>

namespace kem {

class TFormRules : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRules(QWidget* parent = nullptr);

  QTextBrowser* Text;
};

// The rules as rich text.
QString RulesHtml();

// F1 in `window` opens `rules` (over that window).
void AttachRulesKey(QWidget& window, TFormRules& rules);

}  // namespace kem
