// TFormOptions: the options that the menu does not choose: display and information
// switches, the three colours and a graphics sheet from a file. "OK" applies them
// to every window; at start-up its steps run once unseen to apply the loaded settings.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include "widgets/flat_button.h"

namespace kem {

struct TProgram;
struct TWindows;

class TFormOptions : public QDialog {
  Q_OBJECT

 public:
  TFormOptions(TProgram& program, TWindows& windows);

  // The opener has disabled itself; the controls show the settings.
  void Open();
  // Loads every control from the settings.
  void FormShow();
  // Stores the controls, chooses the graphics sheet, lays out and paints every window.
  void Bt_OKClick();
  void Bt_CancelClick() { reject(); }
  void Bt_PlayersListClick();
  void done(int result) override;
  void ApplyColors();

  QCheckBox* Opt_Scale;
  QCheckBox* Opt_NewWordsShow;
  QCheckBox* Opt_AlwaysLoadDictionary;
  QCheckBox* Opt_DisabledWords;
  QCheckBox* Opt_BadWordsInfo;
  QCheckBox* Opt_ExchangeInfo;
  QCheckBox* Opt_PassInfo;
  QCheckBox* Opt_CompLettersInfo;
  TFlatButton* Bt_ColorBack;
  TFlatButton* Bt_ColorField;
  TFlatButton* Bt_ColorButton;
  QCheckBox* Opt_UserGraph;
  QLineEdit* Opt_GraphFile;
  TFlatButton* Bt_PlayersList;
  TFlatButton* Bt_OK;
  TFlatButton* Bt_Cancel;

 private:
  void BuildGeneral();
  void BuildInformation();
  void BuildGraphics();
  void LoadGraphics();

  TProgram& program_;
  TWindows& windows_;
};

}  // namespace kem
