// TFormConnection: the dialog behind "Sieć...". "Nowa gra" opens a session as its
// host; "Dołącz do gry" joins a host by address. Cancel gives up silently; a refused
// or failed connection is told in a message box and the dialog stays for another try.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "net/net_session.h"
#include "widgets/flat_button.h"
#include "widgets/flat_tab_control.h"

namespace kem {

class TFormConnection : public QDialog {
  Q_OBJECT

 public:
  enum TPage { pgNewGame = 0, pgJoinGame = 1 };

  // `menu` is disabled by whoever opens the dialog and enabled again when it closes.
  TFormConnection(TNetSession& session, QWidget* menu);

  // The window, its fields and its buttons in the program's colours.
  void SetColors(QColor back, QColor field, QColor button);

  // Every way of closing the dialog ends here; a join under way is given up.
  void done(int result) override;

  void Bt_OKClick();

  TFlatTabControl* Tabs;
  QLabel* InfoSessionName;
  QLineEdit* Ed_SessionName;
  QLabel* InfoAddress;
  QLineEdit* Ed_Address;
  QLineEdit* Ed_PlayerName;
  QLineEdit* Ed_Port;
  QLineEdit* Ed_Password;
  QLabel* InfoState;
  TFlatButton* Bt_OK;
  TFlatButton* Bt_Cancel;

 private:
  void ShowPage(int page);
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
