/*
 * Shows the stored player names in a small dialog over the options dialog. The constructor leaves
 * the list empty; each show refills it from the store, so it follows changes made while the dialog
 * was hidden. Closing goes through done, which enables the options dialog that disabled itself on
 * opening this one. Colours come from TFormOptions::ApplyColors.
 */
#include "settings/form_players_list.h"

#include "settings/form_options.h"
#include "settings/form_controls.h"
#include "settings/program.h"
#include "settings/window_colors.h"
#include "widgets/flat_colors.h"
#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {
TFormPlayersList::TFormPlayersList(TProgram& program, TWindows& windows)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      program_(program),
      windows_(windows) {
  setWindowTitle("Lista graczy");
  setFont(VerdanaFont(12, true));
  setFixedSize(251, 181);
  PlayersList = new QListWidget(this);
  PlayersList->setGeometry(0, 0, 145, 129);
  Bt_AddPlayer = AddButton(this, "Dodaj gracza", QRect(150, 0, 100, 25));
  Bt_DeletePlayer = AddButton(this, "Usu\xF1 gracza", QRect(150, 25, 100, 25));
  Bt_MoveUp = AddButton(this, "Przesu\xF1 w g\xF3r\xEA", QRect(0, 130, 145, 25));
  Bt_MoveDown = AddButton(this, "Przesu\xF1 w d\xF3\xB3", QRect(0, 155, 145, 25));
  Bt_OK = AddButton(this, "OK", QRect(150, 155, 100, 25));
  connect(Bt_OK, &TFlatButton::clicked, this, &TFormPlayersList::Bt_OKClick);
}

void TFormPlayersList::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TFormPlayersList::FormShow() {
  // Read before clear, which drops the current row. With nothing selected Qt gives -1, raised here
  // to 0 so that the first name gets selected.
  const int selected = std::max(0, PlayersList->currentRow());
  PlayersList->clear();
  for (const TPlayerName& name : program_.Store.PlayerNames) {
    PlayersList->addItem(UiText(name.Get()));
  }
  // If row 3 was selected and only two names remain, nothing is selected; an empty list also ends
  // up here without a selection.
  if (selected < PlayersList->count()) PlayersList->setCurrentRow(selected);
}

// OK and the window's frame: the options dialog gets its window back.
void TFormPlayersList::done(int result) {
  windows_.Options->setEnabled(true);
  QDialog::done(result);
}

void TFormPlayersList::ApplyColors(const TGameSettings& settings) {
  SetWidgetColor(*this, WindowsColor(settings.ColorBack));
  SetWidgetColor(*PlayersList, WindowsColor(settings.ColorField));
  PaintButtons({Bt_OK, Bt_AddPlayer, Bt_DeletePlayer, Bt_MoveUp, Bt_MoveDown},
               WindowsColor(settings.ColorButton));
}

}  // namespace kem
