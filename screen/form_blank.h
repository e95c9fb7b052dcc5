// TFormBlank: asks which letter a laid blank stands for. The 32 letters as blank
// tiles in a grid of 8 by 4; a click names the blank and submits the move again.
#pragma once

#include <QDialog>

#include "widgets/flat_button.h"

namespace kem {

struct TProgram;
struct TWindows;

class TFormBlank : public QDialog {
  Q_OBJECT

 public:
  TFormBlank(TProgram& program, TWindows& windows);

  // Opens the dialog for the blank of `slot` of the local move; the game window waits.
  void Ask(int slot);
  int Slot() const { return slot_; }
  // A letter code 1..32 for the blank, then the move is submitted again.
  void ChooseLetter(int letter);
  void Bt_CancelClick() { reject(); }
  void done(int result) override;

  QWidget* DXD;
  TFlatButton* Bt_Cancel;

 private:
  TProgram& program_;
  TWindows& windows_;
  int slot_ = 0;
};

}  // namespace kem
