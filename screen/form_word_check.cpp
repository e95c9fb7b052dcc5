/*
 * Builds a small fixed-size dialog from a word-check box, a list and a close button. The box emits
 * WordsFound, and ShowWords puts those words in the list in place of the earlier ones.
 */
#include "screen/form_word_check.h"

#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 280;

}  // namespace

TFormWordCheck::TFormWordCheck(TWordCheckBox::TWordsSource words, TWordCheckBox::TGraphSource graph, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(UiText("Sprawd\x9F s\xB3owo"));
  setFont(VerdanaFont(11, false));
  setFixedSize(kWidth, kHeight);
  WordCheck = new TWordCheckBox(std::move(words), std::move(graph), this);
  WordCheck->setGeometry(8, 8, kWidth - 16, TWordCheckBox::kHeight);
  WordList = new QListWidget(this);
  WordList->setFont(CourierFont(12, false));
  // The list starts 12 below the box's height and ends at 242 of the 280 whatever that height is,
  // which leaves 13 pixels above the button at 255.
  WordList->setGeometry(8, 8 + TWordCheckBox::kHeight + 4, kWidth - 16, kHeight - TWordCheckBox::kHeight - 50);
  Bt_Close = new TFlatButton("Zamknij", this);
  Bt_Close->setGeometry(0, kHeight - 25, kWidth, 25);
  connect(Bt_Close, &TFlatButton::clicked, this, &QDialog::reject);
  connect(WordCheck, &TWordCheckBox::WordsFound, this, &TFormWordCheck::ShowWords);
}

void TFormWordCheck::ShowWords(const std::vector<std::string>& words) {
  WordList->clear();
  for (const std::string& word : words) WordList->addItem(UiText(word));
}

}  // namespace kem
