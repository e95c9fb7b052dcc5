// TFormMenu2: the main menu, the first window. The seats, time limits, level and
// dictionary of the next game (a view of the settings), Start, the message log and
// the chat line; it also loads the dictionary when a game starts.
#pragma once

#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "dictionary/dictionary_host.h"
#include "menu/message_view.h"
#include "net/net_session.h"
#include "net/wire_bytes.h"
#include "settings/user_options.h"
#include "widgets/flat_button.h"
#include "widgets/flat_combo_box.h"

namespace kem {

struct TProgram;
struct TWindows;
struct TGameSettings;

class TFormMenu2 : public QWidget, private TDictionaryHost {
  Q_OBJECT

 public:
  TFormMenu2(TProgram& program, TWindows& windows);

  // Brings the controls and the settings into step (reads them back only while shown).
  void RefreshMenu() override;
  // Keeps or loads the dictionary the settings name; false: the game must not start.
  bool PrepareDictionary();
  // The handler of errors no event handler caught: tells, stops a game, shuts down.
  void UnexpectedError(const QString& text);
  // Enter in a chat line (this window's or the game window's).
  void ChatKey(QLineEdit& edit);
  void ApplyColors(const TGameSettings& settings);

  void Bt_StartClick();
  void Bt_ChangeClick();
  void Bt_OptionsClick();
  void Bt_AboutClick();
  void Bt_ExitClick();
  void Bt_NetworkClick();
  // The connection dialog's choices, for its next opening (in the user's options).
  void RememberConnection(const TConnectionChoice& choice);

  // The session's events.
  void PlayerJoined(std::int32_t id, const std::string& name);
  void PlayerLeft(std::int32_t id, const std::string& name);
  void SessionLost();
  void MessageArrived(std::int32_t senderId, const TWireBytes& message);
  void SessionTrouble(TSessionTrouble trouble, const std::string& playerName);
  // Deferred work of a session: a refresh, or the disconnect PendingDisconnect asks for.
  void TimerTimer();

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
  QTimer* Timer;
  bool PendingDisconnect = false;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The dictionary loader's window.
  TMessageLog& Log() override;
  void RepaintMenu() override { repaint(); }
  void ShowMessage(std::string_view text) override;

  void BuildStatePanel();
  void BuildButtonPanel();
  void ReadControls();
  void FillSeatLists();
  void ShowSettings();
  void ShowNetworkLine();
  void SendSettings();
  void ConnectSession();
  // RefreshMenu once the events of this turn of the event loop are over: a burst of
  // joins and leaves rebuilds the seat lists once, not once each.
  void RefreshMenuSoon();
  // Ends a game shown in the game window without telling the peers, closing its
  // dialogs first.
  void StopNetworkGame();
  void ReceiveMove(std::int32_t senderId, std::span<const std::uint8_t> message);
  void ReceiveText(std::int32_t senderId, std::span<const std::uint8_t> message);
  void ReceiveSettings(std::span<const std::uint8_t> message);
  void ReceiveControl(std::span<const std::uint8_t> message);

  TProgram& program_;
  TWindows& windows_;
  bool shutDown_ = false;
  bool refreshQueued_ = false;
};

}  // namespace kem
