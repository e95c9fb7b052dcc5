// TFormConnection: the dialog behind "Sieć...". "Nowa gra" opens a session as its
// host, on every interface or one; "Dołącz do gry" joins a host by address, or one
// found on the local network (a double click joins it), over TLS when asked, at the
// table chosen from the host's list or at the first free one. Cancel gives up
// silently; a refused or failed connection is told in a message box and the dialog
// stays for another try; a host whose certificate changed is joined only when the
// user accepts the new one.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "net/net_session.h"
#include "session/user_options.h"
#include "widgets/flat_button.h"
#include "widgets/flat_combo_box.h"
#include "widgets/flat_tab_control.h"
#include "widgets/message_boxes.h"

class QBoxLayout;
class QFormLayout;

namespace kem {

class THostFinder;
class TTableLister;

class TFormConnection : public QDialog {
  Q_OBJECT

 public:
  enum TPage { pgNewGame = 0, pgJoinGame = 1 };

  // `menu` is disabled by whoever opens the dialog and enabled again when it closes.
  TFormConnection(TNetSession& session, TMessageBoxes& boxes, QWidget* menu);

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
  // Asks the host in the fields for its tables.
  void Bt_TablesClick();
  // A listed table: chosen, and with a double click, joined.
  void TablesListDblClick(int row);
  // The table chosen in the list (1..); 0 for the first one with a free seat.
  std::uint8_t ChosenTable() const;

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
  QWidget* JoinSide;  // beside the fields while joining: encryption and the host's tables
  QCheckBox* Cb_Encrypted;
  QCheckBox* Cb_ObserversSeeRacks;  // host
  QLabel* InfoTables;
  TFlatButton* Bt_Tables;
  QTreeWidget* TablesList;  // name, seats taken of all, whether a game runs; a lock for a password
  TTableLister* Lister;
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
  void BuildTableControls(QBoxLayout& layout);
  void ShowPage(int page);
  void FillInterfaces(const std::string& chosen);
  void ShowHosts();
  void ShowTables(const std::vector<TTableInfo>& tables);
  void ListFailed(TJoinFailure failure);
  // Where the fields point, at the chosen table.
  TJoinTarget Target() const;
  // Whether a listed game that asks for a password still waits for one, as it then says.
  bool PasswordWaits(bool needed);
  // The first field the user must still fill in, as a message; empty when all are.
  QString MissingField() const;
  void OpenHost();
  void Joined();
  void JoinFailed(TJoinFailure failure);
  void SetJoining(bool joining);
  void ShowFailure(const QString& text);
  // After the signal that told of it: asks whether to accept the host's new
  // certificate; a yes pins it and tries `again`.
  void AskAboutCertificate(const TCertificateChange& change, void (TFormConnection::*again)());

  TNetSession& session_;
  TMessageBoxes& boxes_;
  QPointer<QWidget> menu_;
  std::string joinName_;  // as the options keep it, until a join gives another
};

// What the user reads when joining did not work.
QString JoinFailureText(TJoinFailure failure);

}  // namespace kem
