// TFormPlayersList: the names that the menu offers for the seats. Opened from the
// options dialog, which waits until it closes. Every change is made on the list at
// once; there is nothing to cancel.
#pragma once

#include <QDialog>
#include <QInputDialog>
#include <QListWidget>

#include "widgets/flat_button.h"

namespace kem {

struct TMessageBoxes;
struct TSettingsStore;
struct TGameSettings;

class TFormPlayersList : public QDialog {
  Q_OBJECT

 public:
  TFormPlayersList(TSettingsStore& store, TMessageBoxes& boxes);

  // Fills the list from the names, keeping the selected line's index.
  void FormShow();
  // Asks for a name through InputBox; AddPlayer takes the answer.
  void Bt_AddPlayerClick();
  // Appends `name`, cut to 64 characters.
  void AddPlayer(const QString& name);
  void Bt_DeletePlayerClick();
  void Bt_MoveUpClick();
  void Bt_MoveDownClick();
  void Bt_OKClick() { accept(); }
  void done(int result) override;

 Q_SIGNALS:
  // OK and the window's frame: the options dialog that opened it gets its window back.
  void Closed();

 public:
  void ApplyColors(const TGameSettings& settings);

  QListWidget* PlayersList;
  TFlatButton* Bt_AddPlayer;
  TFlatButton* Bt_DeletePlayer;
  TFlatButton* Bt_MoveUp;
  TFlatButton* Bt_MoveDown;
  TFlatButton* Bt_OK;
  QInputDialog* InputBox;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Swaps the selected name with its neighbour `step` away and follows it.
  void MoveSelected(int step);

  TSettingsStore& store_;
  TMessageBoxes& boxes_;
};

}  // namespace kem
