// TFormWordCheck: "Sprawdź słowo" outside a game, from the menu window: the Pomoc
// page's word check with a list of its own for the words of letters with blanks.
#pragma once

#include <QDialog>
#include <QListWidget>

#include "screen/word_check_box.h"
#include "widgets/flat_button.h"

namespace kem {

class TFormWordCheck : public QDialog {
  Q_OBJECT

 public:
  TFormWordCheck(TWordCheckBox::TWordsSource words, TWordCheckBox::TGraphSource graph, QWidget* parent);

  TWordCheckBox* WordCheck;
  QListWidget* WordList;
  TFlatButton* Bt_Close;

 private:
  void ShowWords(const std::vector<std::string>& words);
};

}  // namespace kem
