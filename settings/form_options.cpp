/*
 * Builds the options dialog at fixed pixel positions and carries values between its controls and
 * the program's settings. FormShow fills the controls from the store; edits then stay in the
 * controls until Bt_OKClick copies them back. The graphics, layout and colour steps that follow
 * work from the stored settings, so storing has to come first. The file and colour choosers are
 * opened without waiting and answer later through signals. Each way of closing passes through
 * done, which hands control back to the window that opened the dialog.
 */
#include "settings/form_options.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>

#include "app/program.h"
#include "menu/form_menu2.h"
#include "screen/form_blank.h"
#include "screen/form_end.h"
#include "screen/form_game.h"
#include "screen/image_list.h"
#include "settings/form_about.h"
#include "settings/form_controls.h"
#include "settings/form_players_list.h"
#include "settings/window_colors.h"
#include "widgets/flat_colors.h"
#include "widgets/fonts.h"
#include "widgets/program_look.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

QGroupBox* AddGroup(QWidget* parent, const char* cp1250, QRect geometry) {
  auto* group = new QGroupBox(UiText(cp1250), parent);
  group->setGeometry(geometry);
  return group;
}

// The width comes from the parent, so the group must have its geometry already: in a group 256
// wide the box is 244 wide and spans 8 to 252.
QCheckBox* AddCheck(QWidget* parent, const char* caption, const char* hint, int top) {
  auto* box = new QCheckBox(UiText(caption), parent);
  box->setToolTip(UiText(hint));
  box->setGeometry(8, top, parent->width() - 12, 20);
  return box;
}


}  // namespace

// The Build methods run before the connect calls because those take the button pointers by value:
// Bt_Change, Bt_SaveStandardGraph and the three colour buttons are created in BuildGraphics and
// have no value until then.
TFormOptions::TFormOptions(TProgram& program, TWindows& windows)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      program_(program),
      windows_(windows) {
  setWindowTitle("Opcje");
  setFont(VerdanaFont(12, true));
  setFixedSize(490, 217);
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
  connect(Bt_Default, &TFlatButton::clicked, this, &TFormOptions::Bt_DefaultClick);
  connect(Bt_Change, &TFlatButton::clicked, this, &TFormOptions::Bt_ChangeClick);
  connect(Bt_SaveStandardGraph, &TFlatButton::clicked, this, &TFormOptions::Bt_SaveStandardGraphClick);
  for (TFlatButton* button : {Bt_ColorBack, Bt_ColorField, Bt_ColorButton}) {
    // The button is captured by value, since the loop variable is gone by the time of a click. One
    // handler then serves all three colours.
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
    // Added only when the typed name has no extension of its own.
    dialog->setDefaultSuffix("bmp");
    dialog->setOption(QFileDialog::DontUseNativeDialog);
  }
  ColorDialog = new QColorDialog(this);
  ColorDialog->setOption(QColorDialog::DontUseNativeDialog);
  // Picking a file also ticks the box that puts it to use. Only the controls change here; the
  // sheet itself is loaded on OK.
  connect(OpenDialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
    Opt_GraphFile->setText(path);
    Opt_UserGraph->setChecked(true);
  });
  connect(SaveDialog, &QFileDialog::fileSelected, this, &TFormOptions::SaveStandardGraph);
  // Sent only when a colour is accepted, so cancelling the chooser leaves the button as it was.
  // The colour is kept on the button itself until Bt_OKClick reads it from there.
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
  // The captions are split after some escapes because a hex escape takes in every hex digit that
  // follows: "\xA3" joined to "aduj" would swallow the "ad" as well.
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
  // The two boxes share the row at 34, and AddCheck has made both start at 8 and fill the group.
  // The first is cut to end at 118 and the second moved to start at 120.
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
                           146);
}

void TFormOptions::Open() {
  FormShow();
  show();
}

// During a game, and at a client whose host owns the settings, the computer's word
// choice is not the user's to change.
void TFormOptions::FormShow() {
  // The word choice is loaded even when its box is about to be disabled, because Bt_OKClick stores
  // that box in any case and must write back the value it found.
  ShowSettings(program_.Store.Settings, true);
  Opt_RackCover->setChecked(program_.Options.RackCover);
  // The panel's own state: the menu that opened this dialog is disabled meanwhile.
  Opt_DisabledWords->setEnabled(windows_.Menu->PanelState->isEnabledTo(windows_.Menu.get()) &&
                                !windows_.Game->isVisible());
}

// Fills the controls only, so cancelling still drops the defaults. A disabled word-choice box is
// passed over: with the stored value false during a game, loading the default true would let OK
// change it. Opt_RackCover stays as it is, being no part of the settings record.
void TFormOptions::Bt_DefaultClick() {
  ShowSettings(program_.Store.DefaultSettings, Opt_DisabledWords->isEnabled());
}

void TFormOptions::ShowSettings(const TGameSettings& settings, bool disabledWords) {
  Opt_Scale->setChecked(settings.Scale);
  Opt_NewWordsShow->setChecked(settings.NewWordsShow);
  Opt_AlwaysLoadDictionary->setChecked(settings.AlwaysLoadDictionary);
  if (disabledWords) Opt_DisabledWords->setChecked(settings.DisabledWords);
  Opt_BadWordsInfo->setChecked(settings.BadWordsInfo);
  Opt_ExchangeInfo->setChecked(settings.ExchangeInfo);
  Opt_PassInfo->setChecked(settings.PassInfo);
  Opt_CompLettersInfo->setChecked(settings.CompLettersInfo);
  Bt_ColorBack->SetColors(UniformColors(WindowsColor(settings.ColorBack)));
  Bt_ColorField->SetColors(UniformColors(WindowsColor(settings.ColorField)));
  Bt_ColorButton->SetColors(UniformColors(WindowsColor(settings.ColorButton)));
  Opt_UserGraph->setChecked(settings.UserGraph);
  Opt_GraphFile->setText(UiText(settings.GraphFile.Get()));
}

// Copies the controls into the store, then applies them. ApplyColors reads its colours from the
// store, not from the buttons, so it would paint the old ones if it ran before the assignments.
void TFormOptions::Bt_OKClick() {
  TGameSettings& settings = program_.Store.Settings;
  // The rack cover lives in the separate options file, which is rewritten only on a change. If the
  // write fails, the new value still holds for this run.
  if (Opt_RackCover->isChecked() != program_.Options.RackCover) {
    program_.Options.RackCover = Opt_RackCover->isChecked();
    SaveUserOptions(program_.Folders.Config, program_.Options);
  }
  settings.Scale = Opt_Scale->isChecked();
  settings.BadWordsInfo = Opt_BadWordsInfo->isChecked();
  settings.ExchangeInfo = Opt_ExchangeInfo->isChecked();
  settings.PassInfo = Opt_PassInfo->isChecked();
  settings.CompLettersInfo = Opt_CompLettersInfo->isChecked();
  settings.NewWordsShow = Opt_NewWordsShow->isChecked();
  settings.AlwaysLoadDictionary = Opt_AlwaysLoadDictionary->isChecked();
  settings.DisabledWords = Opt_DisabledWords->isChecked();
  settings.ColorBack = WindowsColorValue(Bt_ColorBack->Colors().Color);
  settings.ColorField = WindowsColorValue(Bt_ColorField->Colors().Color);
  settings.ColorButton = WindowsColorValue(Bt_ColorButton->Colors().Color);
  LoadGraphics();
  windows_.Game->ResizeHandler();
  ApplyColors();
  // Closes through done like the cancel button. By now everything is stored, so the rejected
  // result undoes nothing.
  reject();
}

// Hands the tick and the path to LoadGraphicsSheet with the settings; the callback lets it report
// in a box over this dialog. The result says whether a redraw is due.
void TFormOptions::LoadGraphics() {
  const bool redraw = LoadGraphicsSheet(
      program_.Images, program_.Store.Settings, Opt_UserGraph->isChecked(),
      Cp1250Text(Opt_GraphFile->text()), QString::fromStdString(program_.ExeFolder),
      [this](const QString& text) { program_.Boxes.Show(this, text); });
  // DXD is finalized and initialized again before the board is redrawn, so the order matters. A
  // hidden game window skips all three steps.
  if (redraw && windows_.Game->isVisible()) {
    windows_.Game->DXD->Finalize();
    windows_.Game->DXD->Initialize();
    windows_.Game->RedrawBoard();
  }
}

// Notes which button asked, because open returns at once and the single colour dialog is shared.
// The colorSelected handler later paints the button noted here.
void TFormOptions::Bt_ColorClick(TFlatButton* button) {
  colorTarget_ = button;
  ColorDialog->setCurrentColor(button->Colors().Color);
  ColorDialog->open();
}

void TFormOptions::Bt_ChangeClick() { OpenDialog->open(); }

void TFormOptions::Bt_SaveStandardGraphClick() { SaveDialog->open(); }

// Runs from the save dialog's signal, which ignores the result; the user learns of a failure from
// the message box.
bool TFormOptions::SaveStandardGraph(const QString& path) {
  if (SaveStandardSheet(program_.Images, path)) return true;
  program_.Boxes.Show(this, UiText("Nie uda\xB3o si\xEA zapisa\xE6 standardowej grafiki do pliku ") + path);
  return false;
}

// Disables this dialog while the list is up. TFormPlayersList::done enables it again, so the list
// must close by that route.
void TFormOptions::Bt_PlayersListClick() {
  setEnabled(false);
  windows_.PlayersList->show();
}

// "Anuluj", the close button and the end of "OK": the opener gets its window back.
void TFormOptions::done(int result) {
  // The opener is not remembered but worked out: a visible menu is taken for it, otherwise the
  // game window. It is enabled before the base call hides this dialog.
  if (windows_.Menu->isVisible()) {
    windows_.Menu->RefreshMenu();
    windows_.Menu->setEnabled(true);
  } else {
    windows_.Game->setEnabled(true);
  }
  QDialog::done(result);
}

// Repaints the application and its windows from the stored colours, whether they are on show or
// not, so a window opened later already has them.
void TFormOptions::ApplyColors() {
  const TGameSettings& settings = program_.Store.Settings;
  const QColor back = WindowsColor(settings.ColorBack);
  const QColor field = WindowsColor(settings.ColorField);
  const QColor button = WindowsColor(settings.ColorButton);
  ApplyProgramLook(*qApp, back, field, button);
  windows_.Menu->ApplyColors(settings);
  windows_.Game->ApplyColors(settings);
  SetWidgetColor(*windows_.About, back);
  PaintButtons({windows_.About->Bt_OK}, button);
  SetWidgetColor(*this, back);
  SetWidgetColor(*Opt_GraphFile, field);
  // Bt_ColorBack, Bt_ColorField and Bt_ColorButton are left out on purpose: each shows the colour
  // it stands for, and Bt_OKClick reads that colour back as the setting.
  PaintButtons({Bt_OK, Bt_Cancel, Bt_Default, Bt_PlayersList, Bt_SaveStandardGraph, Bt_Change}, button);
  windows_.End->ApplyColors(settings);
  SetWidgetColor(*windows_.Blank, back);
  PaintButtons({windows_.Blank->Bt_Cancel}, button);
  windows_.PlayersList->ApplyColors(settings);
}

}  // namespace kem
