// TFormConnection: the dialog behind "Sieć...". "Nowa gra" opens a session as its
// host, on every interface or one; "Dołącz do gry" joins a host by address, or one
// found on the local network (a double click joins it). Cancel gives up silently; a
// refused or failed connection is told in a message box and the dialog stays for
// another try.
#pragma once

#include <QDialog>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <functional>
#include <string>

#include "net/net_session.h"
#include "session/user_options.h"
#include "widgets/flat_button.h"
#include "widgets/flat_combo_box.h"
#include "widgets/flat_tab_control.h"

class QBoxLayout;
class QFormLayout;

namespace kem {

class THostFinder;

class TFormConnection : public QDialog {
  Q_OBJECT

 public:
  enum TPage { pgNewGame = 0, pgJoinGame = 1 };

  // `menu` is disabled by whoever opens the dialog and enabled again when it closes.
  TFormConnection(TNetSession& session, QWidget* menu);

  // The window, its fields and its buttons in the program's colours.
  void SetColors(QColor back, QColor field, QColor button);
  // Before showing: the player's name (Windows-1250) and what was chosen last time.
  void Prepare(const std::string& playerName, const TConnectionChoice& choice);
  // The address, port and interface as the fields hold them now.
  TConnectionChoice Choice() const;

  // Every way of closing the dialog ends here; a join under way is given up.
  void done(int result) override;

  void Bt_OKClick();
  // Asks the local network again for hosts on the port in the field.
  void Bt_SearchClick();
  // A found host: its address and port into the fields, and with a double click, OK.
  void HostsListClick(int row);
  void HostsListDblClick(int row);

  // Where a search asks; tests keep it on this computer.
  std::function<QList<QHostAddress>()> SearchTargets;

  TFlatTabControl* Tabs;
  QLabel* InfoSessionName;
  QLineEdit* Ed_SessionName;
  QLabel* InfoAddress;
  QLineEdit* Ed_Address;
  QLineEdit* Ed_PlayerName;
  QLineEdit* Ed_Port;
  QLineEdit* Ed_Password;
  QLabel* InfoInterface;
  TFlatComboBox* Opt_Interface;  // "Wszystkie", then this computer's addresses
  QLabel* InfoHosts;
  QListWidget* HostsList;
  TFlatButton* Bt_Search;
  QLabel* InfoState;
  TFlatButton* Bt_OK;
  TFlatButton* Bt_Cancel;
  THostFinder* Finder;

 Q_SIGNALS:
  // A session opened as host or joined, with the choices that did it.
  void Connected(const kem::TConnectionChoice& choice);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildNetworkControls(QBoxLayout& layout, QFormLayout& form);
  void ShowPage(int page);
  void FillInterfaces(const std::string& chosen);
  void ShowHosts();
  // The first field the user must still fill in, as a message; empty when all are.
  QString MissingField() const;
  void OpenHost();
  void Joined();
  void JoinFailed(TJoinFailure failure);
  void SetJoining(bool joining);
  void ShowFailure(const QString& text);

  TNetSession& session_;
  QPointer<QWidget> menu_;
};

// What the user reads when joining did not work.
QString JoinFailureText(TJoinFailure failure);

}  // namespace kem
