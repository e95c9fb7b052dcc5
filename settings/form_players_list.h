// TFormPlayersList: the names that the menu offers for the seats. Opened from the
// options dialog, which waits until it closes.
#pragma once

#include <QDialog>
#include <QListWidget>

#include "widgets/flat_button.h"

namespace kem {

struct TProgram;
struct TWindows;
struct TGameSettings;

class TFormPlayersList : public QDialog {
  Q_OBJECT

 public:
  TFormPlayersList(TProgram& program, TWindows& windows);

  // Fills the list from the names, keeping the selected line's index.
  void FormShow();
  void Bt_OKClick() { accept(); }
  void done(int result) override;
  void ApplyColors(const TGameSettings& settings);

  QListWidget* PlayersList;
  TFlatButton* Bt_AddPlayer;
  TFlatButton* Bt_DeletePlayer;
  TFlatButton* Bt_MoveUp;
  TFlatButton* Bt_MoveDown;
  TFlatButton* Bt_OK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TProgram& program_;
  TWindows& windows_;
};

}  // namespace kem
