/*
 * Runs the options dialog, whose controls hold a working copy of the settings. Open fills them
 * from the session, and the default button refills most of them from the default settings. Edits,
 * including the colours held by the three colour buttons, stay in the controls until Bt_OKClick
 * writes them to the session, loads the graphics and emits Applied. Closing goes through done,
 * which emits Closed so that the opener can take over again.
 */
#include "menu/form_options.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>

#include "menu/form_players_list.h"
#include "screen/image_list.h"
#include "session/game_session.h"
#include "widgets/flat_colors.h"
#include "widgets/fonts.h"
#include "widgets/form_controls.h"
#include "widgets/message_boxes.h"
#include "widgets/ui_text.h"
#include "widgets/window_colors.h"

namespace kem {
namespace {

QGroupBox* AddGroup(QWidget* parent, const char* cp1250, QRect geometry) {
  auto* group = new QGroupBox(UiText(cp1250), parent);
  group->setGeometry(geometry);
  return group;
}

// The width comes from the parent, so the group needs its geometry first, which AddGroup sees to:
// a group 256 wide gives a box of 244.
QCheckBox* AddCheck(QWidget* parent, const char* caption, const char* hint, int top) {
  auto* box = new QCheckBox(UiText(caption), parent);
  box->setToolTip(UiText(hint));
  box->setGeometry(8, top, parent->width() - 12, 20);
  return box;
}


}  // namespace

TFormOptions::TFormOptions(TGameSession& session, TImageList& images, TMessageBoxes& boxes,
                           TFormPlayersList& playersList)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      images_(images),
      boxes_(boxes),
      playersList_(playersList) {
  setWindowTitle("Opcje");
  setFont(VerdanaFont(12, true));
  setFixedSize(490, 217);
  // The Build methods create the widgets used by the connections below, so they have to run first.
  BuildGeneral();
  BuildInformation();
  BuildGraphics();
  BuildDialogs();
  Bt_PlayersList = AddButton(this, "Lista graczy...", QRect(4, 188, 160, 25));
  Bt_Default = AddButton(this, "Domy\x9Clne", QRect(168, 188, 118, 25));
  Bt_OK = AddButton(this, "OK", QRect(290, 188, 96, 25));
  Bt_Cancel = AddButton(this, "Anuluj", QRect(390, 188, 96, 25));
  connect(Bt_OK, &TFlatButton::clicked, this, &TFormOptions::Bt_OKClick);
  connect(Bt_Cancel, &TFlatButton::clicked, this, &TFormOptions::Bt_CancelClick);
  connect(Bt_PlayersList, &TFlatButton::clicked, this, &TFormOptions::Bt_PlayersListClick);
  // The other half of Bt_PlayersListClick, which disables this dialog while the list is shown.
  connect(&playersList_, &TFormPlayersList::Closed, this, [this] { setEnabled(true); });
  connect(Bt_Default, &TFlatButton::clicked, this, &TFormOptions::Bt_DefaultClick);
  connect(Bt_Change, &TFlatButton::clicked, this, &TFormOptions::Bt_ChangeClick);
  connect(Bt_SaveStandardGraph, &TFlatButton::clicked, this, &TFormOptions::Bt_SaveStandardGraphClick);
  for (TFlatButton* button : {Bt_ColorBack, Bt_ColorField, Bt_ColorButton}) {
    // The pointer is captured by value, so each connection keeps its own button after the loop
    // variable is gone.
    connect(button, &TFlatButton::clicked, this, [this, button] { Bt_ColorClick(button); });
  }
}

// Window-modal and answered through signals, so the dialog's own loop keeps running.
void TFormOptions::BuildDialogs() {
  OpenDialog = new QFileDialog(this, UiText("Wybierz plik z grafik\xB9..."));
  OpenDialog->setFileMode(QFileDialog::ExistingFile);
  SaveDialog = new QFileDialog(this, UiText("Zapisz standardow\xB9 grafik\xEA..."));
  SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
  for (QFileDialog* dialog : {OpenDialog, SaveDialog}) {
    dialog->setNameFilter("*.bmp");
    // A name typed without an extension gets this one: "plansza" becomes "plansza.bmp".
    dialog->setDefaultSuffix("bmp");
    dialog->setOption(QFileDialog::DontUseNativeDialog);
  }
  ColorDialog = new QColorDialog(this);
  ColorDialog->setOption(QColorDialog::DontUseNativeDialog);
  // Picking a file also ticks the box that turns user graphics on. Both are only control states,
  // and the file is not loaded until OK.
  connect(OpenDialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
    Opt_GraphFile->setText(path);
    Opt_UserGraph->setChecked(true);
  });
  connect(SaveDialog, &QFileDialog::fileSelected, this, &TFormOptions::SaveStandardGraph);
  // One colour dialog serves three buttons, and colorTarget_ says which of them asked. The colour
  // is kept on the button itself, where Bt_OKClick reads it.
  connect(ColorDialog, &QColorDialog::colorSelected, this, [this](QColor color) {
    if (colorTarget_) colorTarget_->SetColors(UniformColors(color));
  });
}

void TFormOptions::BuildGeneral() {
  QGroupBox* group = AddGroup(this, "Og\xF3lne", QRect(4, 4, 256, 108));
  Opt_Scale = AddCheck(group, "Skalowanie planszy",
                       "Powoduje dopasowanie planszy do rozmiaru okna", 20);
  Opt_NewWordsShow = AddCheck(group, "Miganie nowych p\xB3ytek",
                              "Powoduje miganie p\xB3ytek do\xB3o\xBFonych w ostatnim ruchu", 40);
  // Many literals here are split because a hex escape takes in every hex digit after it: the "a"
  // of "aduj" or the "d" of "dym" would otherwise join the escape.
  Opt_AlwaysLoadDictionary =
      AddCheck(group, "\xA3" "aduj s\xB3ownik za ka\xBF" "dym razem",
               "Sprawia \xBF" "e s\xB3ownik \xB3" "adowany jest przy ka\xBF" "dym rozpoczynaniu nowej gry",
               60);
  Opt_DisabledWords = AddCheck(group, "Nie uk\xB3" "adaj wulgaryzm\xF3w",
                               "Powoduje nieuk\xB3" "adanie s\xB3\xF3w wulgarnych przez komputer", 80);
}

void TFormOptions::BuildInformation() {
  QGroupBox* group = AddGroup(this, "Informacje", QRect(4, 114, 256, 70));
  Opt_BadWordsInfo = AddCheck(group, "Nieprawid\xB3owe s\xB3owa",
                              "Informuje ktore u\xB3o\xBFone s\xB3owa by\xB3y nieprawid\xB3owe - nie "
                              "znajdowa\xB3y si\xEA w s\xB3owniku",
                              18);
  Opt_ExchangeInfo = AddCheck(group, "Wymiany", "Informuje o wymianie liter i podaje ich ilo\x9C\xE6", 34);
  Opt_PassInfo = AddCheck(group, "Pasowanie", "Informuje o opuszczeniu ruchu przez gracza", 34);
  // These two share the row at 34. AddCheck made both as wide as the group, so the first is cut to
  // end at 118 and the second moved to start at 120.
  Opt_ExchangeInfo->setFixedWidth(110);
  Opt_PassInfo->setGeometry(120, 34, 116, 20);
  Opt_CompLettersInfo = AddCheck(group, "Litery komputera",
                                 "Wypisuje litery gracza komputerowego przed jego ruchem (tylko w "
                                 "grze lokalnej)",
                                 50);
}

void TFormOptions::BuildGraphics() {
  QGroupBox* group = AddGroup(this, "Grafika", QRect(264, 4, 222, 180));
  Bt_ColorBack = AddButton(group, "T\xB3o", QRect(8, 22, 64, 25));
  Bt_ColorField = AddButton(group, "Pola", QRect(74, 22, 64, 25));
  Bt_ColorButton = AddButton(group, "Przyciski", QRect(140, 22, 76, 25));
  Opt_UserGraph = AddCheck(group, "U\xBFyj grafiki z pliku",
                           "Powoduje zast\xB9pienie standardowej grafiki planszy i p\xB3ytek grafik\xB9 z "
                           "pliku",
                           56);
  Opt_GraphFile = new QLineEdit(group);
  Opt_GraphFile->setGeometry(8, 80, 176, 22);
  Opt_GraphFile->setMaxLength(255);
  Bt_Change = AddButton(group, "...", QRect(188, 79, 26, 24));
  Bt_SaveStandardGraph = AddButton(group, "Zapisz standardow\xB9 grafik\xEA...", QRect(8, 112, 206, 25));
  Opt_RackCover = AddCheck(group, "Zas\xB3" "aniaj litery",
                           "Gdy przy tym komputerze gra kilka os\xF3" "b, litery nast\xEApnego gracza "
                           "s\xB9 zas\xB3oni\xEAte, dop\xF3ki ich nie ods\xB3oni",
                           142);
  Opt_ComputerPace = AddCheck(group, "Zwalniaj gr\xEA komputer\xF3w",
                              "Gdy graj\xB9 same komputery, po ka\xBF" "dym ruchu jest sekunda przerwy, \xBF" "eby "
                              "gr\xEA da\xB3o si\xEA ogl\xB9" "da\xE6",
                              158);
}

// The controls are filled before each showing, which drops whatever a cancelled visit left in
// them.
void TFormOptions::Open() {
  FormShow();
  show();
}

// During a game, and at a client whose host owns the settings, the computer's word
// choice is not the user's to change.
void TFormOptions::FormShow() {
  // Passing true loads the word option even when it is about to be locked, because Bt_OKClick
  // writes that box back in either case.
  ShowSettings(session_.Store.Settings, true);
  // These two belong to the user's options and not to the game settings, so ShowSettings does not
  // touch them and the default button leaves them as they are.
  Opt_RackCover->setChecked(session_.Options.RackCover);
  Opt_ComputerPace->setChecked(session_.Options.ComputerPace);
  Opt_DisabledWords->setEnabled(session_.Role != NetRole::Client && !session_.GameOpen());
}

void TFormOptions::Bt_DefaultClick() {
  // A locked word option keeps its value. Otherwise the default would land in a box the user may
  // not change, and OK would store it.
  ShowSettings(session_.Store.DefaultSettings, Opt_DisabledWords->isEnabled());
}

// Shared by opening and by the default button. It changes controls only, so Cancel can still
// discard the result. The flag disabledWords tells whether the word option may be overwritten.
void TFormOptions::ShowSettings(const TGameSettings& settings, bool disabledWords) {
  Opt_Scale->setChecked(settings.Scale);
  Opt_NewWordsShow->setChecked(settings.NewWordsShow);
  Opt_AlwaysLoadDictionary->setChecked(settings.AlwaysLoadDictionary);
  if (disabledWords) Opt_DisabledWords->setChecked(settings.DisabledWords);
  Opt_BadWordsInfo->setChecked(settings.BadWordsInfo);
  Opt_ExchangeInfo->setChecked(settings.ExchangeInfo);
  Opt_PassInfo->setChecked(settings.PassInfo);
  Opt_CompLettersInfo->setChecked(settings.CompLettersInfo);
  // The button's face is the only place the pending colour is kept, so it is converted to a widget
  // colour here and back to the settings' form in Bt_OKClick.
  Bt_ColorBack->SetColors(UniformColors(WindowsColor(settings.ColorBack)));
  Bt_ColorField->SetColors(UniformColors(WindowsColor(settings.ColorField)));
  Bt_ColorButton->SetColors(UniformColors(WindowsColor(settings.ColorButton)));
  Opt_UserGraph->setChecked(settings.UserGraph);
  Opt_GraphFile->setText(UiText(settings.GraphFile.Get()));
}

void TFormOptions::Bt_OKClick() {
  TGameSettings& settings = session_.Store.Settings;
  // The user's options have their own file, which is written only when one of these two boxes
  // differs from the stored value.
  if (Opt_RackCover->isChecked() != session_.Options.RackCover ||
      Opt_ComputerPace->isChecked() != session_.Options.ComputerPace) {
    session_.Options.RackCover = Opt_RackCover->isChecked();
    session_.Options.ComputerPace = Opt_ComputerPace->isChecked();
    SaveUserOptions(session_.Folders.Config, session_.Options);
  }
  settings.Scale = Opt_Scale->isChecked();
  settings.BadWordsInfo = Opt_BadWordsInfo->isChecked();
  settings.ExchangeInfo = Opt_ExchangeInfo->isChecked();
  settings.PassInfo = Opt_PassInfo->isChecked();
  settings.CompLettersInfo = Opt_CompLettersInfo->isChecked();
  settings.NewWordsShow = Opt_NewWordsShow->isChecked();
  settings.AlwaysLoadDictionary = Opt_AlwaysLoadDictionary->isChecked();
  // While the box is locked it still holds what FormShow loaded, so this writes that value back.
  settings.DisabledWords = Opt_DisabledWords->isChecked();
  settings.ColorBack = WindowsColorValue(Bt_ColorBack->Colors().Color);
  settings.ColorField = WindowsColorValue(Bt_ColorField->Colors().Color);
  settings.ColorButton = WindowsColorValue(Bt_ColorButton->Colors().Color);
  // Emitted after the assignments, so that receivers find the new values in the settings; the
  // argument is the result of loading the graphics.
  emit Applied(LoadGraphics());
  // Ends in done like a cancelled dialog, so the dialog's result is Rejected even after OK. An
  // opener has to listen for Applied to tell the two apart.
  reject();
}

// The graphics box and file name are not assigned in Bt_OKClick with the rest. They are handed
// over here straight from their controls, together with the settings. Messages from the loader
// come back through the callback and are shown over this dialog.
bool TFormOptions::LoadGraphics() {
  return LoadGraphicsSheet(
      images_, session_.Store.Settings, Opt_UserGraph->isChecked(),
      Cp1250Text(Opt_GraphFile->text()), QString::fromStdString(session_.ExeFolder),
      [this](const QString& text) { boxes_.Show(this, text); });
}

void TFormOptions::Bt_ColorClick(TFlatButton* button) {
  // Remembered in a member because open() returns at once and the colour arrives later through
  // colorSelected.
  colorTarget_ = button;
  ColorDialog->setCurrentColor(button->Colors().Color);
  ColorDialog->open();
}

void TFormOptions::Bt_ChangeClick() { OpenDialog->open(); }

void TFormOptions::Bt_SaveStandardGraphClick() { SaveDialog->open(); }

// Called by the save dialog's fileSelected signal, which ignores the return value, so a failure is
// reported to the user here.
bool TFormOptions::SaveStandardGraph(const QString& path) {
  if (SaveStandardSheet(images_, path)) return true;
  boxes_.Show(this, UiText("Nie uda\xB3o si\xEA zapisa\xE6 standardowej grafiki do pliku ") + path);
  return false;
}

void TFormOptions::Bt_PlayersListClick() {
  // Input to this dialog is blocked until the list emits Closed.
  setEnabled(false);
  playersList_.show();
}

// "Anuluj", the close button and the end of "OK": the opener gets its window back.
void TFormOptions::done(int result) {
  // Sent before the base class hides the dialog, so the opener can be usable again by the time
  // this window goes away.
  emit Closed();
  QDialog::done(result);
}

void TFormOptions::ApplyColors(const TGameSettings& settings) {
  SetWidgetColor(*this, WindowsColor(settings.ColorBack));
  SetWidgetColor(*Opt_GraphFile, WindowsColor(settings.ColorField));
  // The three colour buttons are left out on purpose: their faces show the colours being chosen,
  // and painting them would replace the values that Bt_OKClick reads.
  PaintButtons({Bt_OK, Bt_Cancel, Bt_Default, Bt_PlayersList, Bt_SaveStandardGraph, Bt_Change},
               WindowsColor(settings.ColorButton));
  // The players list is opened from here and gets its colours from here too.
  playersList_.ApplyColors(settings);
}

}  // namespace kem
