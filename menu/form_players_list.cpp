/*
 * Edits the stored player names in place: the store's vector is the master and the list widget a
 * copy that FormShow refills after a change. Rows and vector positions therefore match, so a
 * selected row serves directly as an index into the names. Adding and deleting also bring
 * PlayersCount into line with the vector; moving leaves it alone.
 */
#include "menu/form_players_list.h"

#include <utility>

#include "menu/form_options.h"
#include "settings/settings_record.h"
#include "widgets/flat_colors.h"
#include "widgets/fonts.h"
#include "widgets/form_controls.h"
#include "widgets/message_boxes.h"
#include "widgets/ui_text.h"
#include "widgets/window_colors.h"

namespace kem {

// The store and the message boxes are held by reference and must outlive the dialog; the list and
// the input box are its children, so Qt deletes them with it.
TFormPlayersList::TFormPlayersList(TSettingsStore& store, TMessageBoxes& boxes)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      store_(store),
      boxes_(boxes) {
  setWindowTitle("Lista graczy");
  setFont(VerdanaFont(12, true));
  setFixedSize(251, 181);
  PlayersList = new QListWidget(this);
  PlayersList->setGeometry(0, 0, 145, 129);
  PlayersList->setSelectionMode(QAbstractItemView::SingleSelection);
  PlayersList->setFrameShape(QFrame::Box);
  Bt_AddPlayer = AddButton(this, "Dodaj gracza", QRect(150, 0, 100, 25));
  Bt_DeletePlayer = AddButton(this, "Usu\xF1 gracza", QRect(150, 25, 100, 25));
  Bt_MoveUp = AddButton(this, "Przesu\xF1 w g\xF3r\xEA", QRect(0, 130, 145, 25));
  Bt_MoveDown = AddButton(this, "Przesu\xF1 w d\xF3\xB3", QRect(0, 155, 145, 25));
  Bt_OK = AddButton(this, "OK", QRect(150, 155, 100, 25));
  // Window-modal and answered through a signal, so this window's loop keeps running.
  InputBox = new QInputDialog(this);
  InputBox->setWindowTitle("Dodaj gracza");
  InputBox->setLabelText("Nazwa:");
  InputBox->setCancelButtonText("Anuluj");
  connect(InputBox, &QInputDialog::textValueSelected, this, &TFormPlayersList::AddPlayer);
  connect(Bt_AddPlayer, &TFlatButton::clicked, this, &TFormPlayersList::Bt_AddPlayerClick);
  connect(Bt_DeletePlayer, &TFlatButton::clicked, this, &TFormPlayersList::Bt_DeletePlayerClick);
  connect(Bt_MoveUp, &TFlatButton::clicked, this, &TFormPlayersList::Bt_MoveUpClick);
  connect(Bt_MoveDown, &TFlatButton::clicked, this, &TFormPlayersList::Bt_MoveDownClick);
  connect(Bt_OK, &TFlatButton::clicked, this, &TFormPlayersList::Bt_OKClick);
}

// Refills before the base class handles the event, so names changed while the window was hidden
// are there when it appears.
void TFormPlayersList::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// No selection counts as the first line; an index now past the end selects nothing.
void TFormPlayersList::FormShow() {
  // Read before clear(), which leaves no current row. After row 2 of three names is deleted, 2 is
  // not below the new count of 2, so no row is selected.
  const int selected = std::max(0, PlayersList->currentRow());
  PlayersList->clear();
  for (const TPlayerName& name : store_.PlayerNames) {
    PlayersList->addItem(UiText(name.Get()));
  }
  if (selected < PlayersList->count()) PlayersList->setCurrentRow(selected);
}

void TFormPlayersList::Bt_AddPlayerClick() {
  // The same box serves each time, so the previous answer is wiped first.
  InputBox->setTextValue({});
  InputBox->open();
}

// Empty names and names already listed are taken as they are.
void TFormPlayersList::AddPlayer(const QString& name) {
  TPlayerName record;
  record.Set(Cp1250Text(name));
  store_.PlayerNames.push_back(record);
  store_.Settings.PlayersCount = static_cast<std::int32_t>(store_.PlayerNames.size());
  FormShow();
}

void TFormPlayersList::Bt_DeletePlayerClick() {
  const int selected = PlayersList->currentRow();
  std::vector<TPlayerName>& names = store_.PlayerNames;
  // Without a selection currentRow() is -1, which must not reach names[selected].
  if (selected < 0 || selected >= static_cast<int>(names.size())) return;
  if (names.size() < 2) {
    boxes_.Show(this, UiText("Nie mo\xBFna usun\xB9\xE6 ostatniego gracza"));
    return;
  }
  const QString question =
      UiText("Czy napewno chcesz usuna\xE6 gracza \"" + names[selected].Get() + "\" ?");
  if (!boxes_.AskYesNo(this, UiText("Usu\xF1 gracza"), question)) return;
  names.erase(names.begin() + selected);
  store_.Settings.PlayersCount = static_cast<std::int32_t>(names.size());
  FormShow();
}

void TFormPlayersList::Bt_MoveUpClick() {
  if (PlayersList->currentRow() >= 1) MoveSelected(-1);
}

void TFormPlayersList::Bt_MoveDownClick() {
  const int selected = PlayersList->currentRow();
  if (selected >= 0 && selected < static_cast<int>(store_.PlayerNames.size()) - 1) {
    MoveSelected(1);
  }
}

// Callers check that both positions exist. FormShow restores the old index, so the selection is
// moved after it: moving row 2 up swaps names 2 and 1, reselects row 2, then selects row 1.
void TFormPlayersList::MoveSelected(int step) {
  const int selected = PlayersList->currentRow();
  std::vector<TPlayerName>& names = store_.PlayerNames;
  std::swap(names[selected], names[selected + step]);
  FormShow();
  PlayersList->setCurrentRow(selected + step);
}

// QDialog brings accept(), reject() and the window's close button here, so Closed goes out each
// way, before the window hides.
void TFormPlayersList::done(int result) {
  emit Closed();
  QDialog::done(result);
}

void TFormPlayersList::ApplyColors(const TGameSettings& settings) {
  SetWidgetColor(*this, WindowsColor(settings.ColorBack));
  SetWidgetColor(*PlayersList, WindowsColor(settings.ColorField));
  PaintButtons({Bt_OK, Bt_AddPlayer, Bt_DeletePlayer, Bt_MoveUp, Bt_MoveDown},
               WindowsColor(settings.ColorButton));
}

}  // namespace kem
