// TFormOptions: the options that the menu does not choose: display and information
// switches, the three colours and a graphics sheet from a file. "OK" applies them
// them (the program paints every window); at start-up its steps run once unseen to
// apply the loaded settings.
#pragma once

#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>

#include "widgets/flat_button.h"

namespace kem {

class TFormPlayersList;
class TGameSession;
class TImageList;
struct TMessageBoxes;
struct TGameSettings;

class TFormOptions : public QDialog {
  Q_OBJECT

 public:
  TFormOptions(TGameSession& session, TImageList& images, TMessageBoxes& boxes, TFormPlayersList& playersList);

  // The opener has disabled itself; the controls show the settings.
  void Open();
  // Loads every control from the settings.
  void FormShow();
  // Stores the controls and chooses the graphics sheet; Applied follows.
  void Bt_OKClick();
  void Bt_CancelClick() { reject(); }
  void Bt_PlayersListClick();
  // The controls (not the settings) from the built-in defaults.
  void Bt_DefaultClick();
  // "Tło", "Pola" and "Przyciski": the colour dialog for that button's colour.
  void Bt_ColorClick(TFlatButton* button);
  void Bt_ChangeClick();
  void Bt_SaveStandardGraphClick();
  // Writes the built-in sheet to `path`; a failure is told in a message box.
  bool SaveStandardGraph(const QString& path);
  void done(int result) override;
  // This dialog and the players list in the settings' colours.
  void ApplyColors(const TGameSettings& settings);

 Q_SIGNALS:
  // The settings are stored; `graphicsChanged`: the board is to be drawn afresh.
  void Applied(bool graphicsChanged);
  // "Anuluj", the close button and the end of "OK": the opener gets its window back.
  void Closed();

 public:

  QCheckBox* Opt_Scale;
  QCheckBox* Opt_NewWordsShow;
  QCheckBox* Opt_AlwaysLoadDictionary;
  QCheckBox* Opt_DisabledWords;
  QCheckBox* Opt_RackCover;  // kept in our own options file, not in kem.dat
  QCheckBox* Opt_ComputerPace;  // likewise
  QCheckBox* Opt_BadWordsInfo;
  QCheckBox* Opt_ExchangeInfo;
  QCheckBox* Opt_PassInfo;
  QCheckBox* Opt_CompLettersInfo;
  TFlatButton* Bt_ColorBack;
  TFlatButton* Bt_ColorField;
  TFlatButton* Bt_ColorButton;
  QCheckBox* Opt_UserGraph;
  QLineEdit* Opt_GraphFile;
  TFlatButton* Bt_Change;
  TFlatButton* Bt_SaveStandardGraph;
  TFlatButton* Bt_PlayersList;
  TFlatButton* Bt_Default;
  TFlatButton* Bt_OK;
  TFlatButton* Bt_Cancel;
  QFileDialog* OpenDialog;
  QFileDialog* SaveDialog;
  QColorDialog* ColorDialog;

 private:
  void BuildGeneral();
  void BuildInformation();
  void BuildGraphics();
  void BuildDialogs();
  // True when the board must be drawn again.
  bool LoadGraphics();
  // Every control but "Nie układaj wulgaryzmów" from `settings`; that one too with
  // `disabledWords`.
  void ShowSettings(const TGameSettings& settings, bool disabledWords);

  TGameSession& session_;
  TImageList& images_;
  TMessageBoxes& boxes_;
  TFormPlayersList& playersList_;
  TFlatButton* colorTarget_ = nullptr;  // the colour button whose dialog is open
};

}  // namespace kem
