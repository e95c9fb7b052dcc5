// TFormMenu2: the main menu, the first window. The seats, time limits, level and
// dictionary of the next game (a view of the settings), Start, the message log and
// the chat line. It watches the game session: hidden while a game is shown.
#pragma once

#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <cstdint>
#include <string>

#include "menu/form_connection.h"
#include "session/game_session.h"
#include "widgets/flat_button.h"
#include "widgets/flat_combo_box.h"
#include "widgets/message_boxes.h"
#include "widgets/message_view.h"

namespace kem {

struct TGameSettings;

class TFormMenu2 : public QWidget, public TSessionWatcher {
  Q_OBJECT

 public:
  TFormMenu2(TGameSession& session, TMessageBoxes& boxes);
  ~TFormMenu2() override;

  // Brings the controls and the settings into step (reads them back only while shown).
  void RefreshMenu();
  // The handler of errors no event handler caught: tells, stops a game, shuts down.
  void UnexpectedError(const QString& text);
  void ApplyColors(const TGameSettings& settings);

  void Bt_StartClick();
  void Bt_ChangeClick();
  void Bt_OptionsClick();
  void Bt_AboutClick();
  void Bt_ExitClick();
  void Bt_NetworkClick();
  // The connection dialog's choices, for its next opening (in the user's options).
  void RememberConnection(const TConnectionChoice& choice);

  // TSessionWatcher.
  void StateChanged(const TSessionEvent& event) override;
  void MessageLine(std::string_view, MessageColor, TMessageWeight) override {}
  void Question(const TSessionQuestion&) override {}
  void GameEnded() override {}

  QFrame* PanelState;
  QLabel* InfoGame;
  std::array<TFlatComboBox*, 4> Opt_PlayerController;
  TFlatComboBox* Opt_TimeForMove;
  TFlatComboBox* Opt_TimeForGame;
  TFlatComboBox* Opt_CPULevel;
  QLineEdit* Opt_Dictionary;
  TFlatButton* Bt_Change;
  QFrame* PanelButtons;
  TMessageView* Messages;
  QLineEdit* MessageText;
  TFlatButton* Bt_Start;
  TFlatButton* Bt_Network;
  TFlatButton* Bt_Options;
  TFlatButton* Bt_About;
  TFlatButton* Bt_Exit;
  QFileDialog* OpenDialog;
  // "Sieć...": a window of its own, not a child of the menu.
  std::unique_ptr<TFormConnection> Connection;

 Q_SIGNALS:
  // The menu has disabled itself until the dialog gives it back.
  void OptionsAsked();
  void AboutAsked();
  // "Wyjście": the session is closed; the program is to end.
  void ExitAsked();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildStatePanel();
  void BuildButtonPanel();
  void ReadControls();
  void FillSeatLists();
  void ShowSettings();
  void ShowNetworkLine();
  void SendChatLine();

  TGameSession& session_;
  TMessageBoxes& boxes_;
  bool shutDown_ = false;
};

}  // namespace kem
