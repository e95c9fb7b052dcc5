#include "screen/words_line.h"

#include <QFontMetrics>

#include "widgets/elided_text.h"
#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

const QColor kUnknownColor(192, 0, 0);
constexpr int kGap = 10;
constexpr int kRowMargin = 6;  // from the side panel's right edge (272 of 278)

}  // namespace

TWordsLine::TWordsLine(QWidget* parent, QLabel& stateLine, TFlatButton& ok)
    : QLabel(parent), stateLine_(stateLine), ok_(ok), okText_(ok.palette().color(QPalette::ButtonText)) {
  setFont(VerdanaFont(11, false));
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TWordsLine::Show(const std::vector<TFormedWord>& words) {
  QStringList known, unknown;
  for (const TFormedWord& word : words) {
    (word.Verdict == TFormedWord::Check::Unknown ? unknown : known) << UiText(word.Text);
  }
  if (!unknown.isEmpty()) ShowText(UiText("nieznane: ") + unknown.join(", "), true);
  else if (!known.isEmpty()) ShowText(known.join(", "), false);
  else ShowText(refusal_, true);
  QPalette palette = ok_.palette();
  palette.setColor(QPalette::ButtonText, unknown.isEmpty() ? okText_ : kUnknownColor);
  ok_.setPalette(palette);
  ok_.setToolTip(unknown.isEmpty() ? QString()
                                   : UiText("W s\xB3owniku nie ma: ") + unknown.join(", ") +
                                         UiText(". OK zamieni ten ruch w pas."));
}

// Right of the state text, in what is left of the row; the whole text as a tip when
// it does not fit.
void TWordsLine::ShowText(const QString& text, bool unknown) {
  const int left = stateLine_.x() + QFontMetrics(stateLine_.font()).horizontalAdvance(stateLine_.text()) + kGap;
  const int right = parentWidget()->width() - kRowMargin;  // the panel grows with the window
  setGeometry(left, stateLine_.y(), std::max(0, right - left), stateLine_.height());
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, unknown ? kUnknownColor : stateLine_.palette().color(QPalette::WindowText));
  setPalette(palette);
  SetElidedText(*this, text);
}

}  // namespace kem
