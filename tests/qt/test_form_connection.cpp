// The connection dialog: opening a host, joining one, the silent cancel, the reason
// of a refusal in a message box, what it starts with, the interface a host listens
// on, joining a host found on this computer by a double click, a host's tables to
// choose from, and the question a changed certificate asks.
#include <QLayout>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

#include "menu/form_connection.h"
#include "message_box.h"
#include "net/session_discovery.h"
#include "tls_fixture.h"

namespace kem {
namespace {

// Drives the dialog against real sessions on the loopback interface: a test fills the fields,
// calls a click handler and then watches what the session did, the signals and the message boxes.
// Joins, searches and questions for tables finish later, so these tests run the event loop with a
// condition or a signal spy, while opening a host is checked right after the click. The dialog
// works on session, and its counterpart is either the second session, host, or a fake host that
// records what it was sent. Yes/no questions are caught by the fixture and answered from
// answerYes.
constexpr int kWait = 10000;  // ms; only a guard against hanging

class FormConnectionTest : public testing::Test {
 protected:
  // Both hooks are set before a test touches the dialog. The search is pointed at the loopback
  // address alone, so the hosts it lists are those a test opened on this computer. The yes/no
  // question stores its text and returns at once, since a real box would wait for a click.
  FormConnectionTest() {
    form.SearchTargets = [] { return QList<QHostAddress>{QHostAddress::LocalHost}; };
    boxes.AskYesNo = [this](QWidget*, const QString&, const QString& text) {
      asked.push_back(text);
      return answerYes;
    };
  }

  // The text of the message box the dialog shows, closing it; empty when none comes.
  QString TakeMessage() { return test::TakeMessageBox(form, kWait); }
  // The name and password fields serve both pages, so one helper fills them for either. The page
  // is chosen first, as a user would do it.
  void Fill(int page, const QString& name, const QString& password) {
    form.Tabs->SetActiveTab(page);
    form.Ed_PlayerName->setText(name);
    form.Ed_Password->setText(password);
  }
  // "Dołącz do gry" filled in for the test's host.
  void FillJoin(const QString& password) {
    // The host must be open before this is called: its port is read here, and the tests let the
    // system pick it by opening on port 0.
    Fill(TFormConnection::pgJoinGame, "Ala", password);
    form.Ed_Address->setText("127.0.0.1");
    form.Ed_Port->setText(QString::number(host.ListeningPort()));
  }

  QWidget menu;
  // The session under test, which the dialog opens or joins with. It must stay declared above
  // form, as must boxes and menu: members are built in order of declaration and destroyed in
  // reverse, so the dialog goes before the things its constructor was given.
  TNetSession session;
  TMessageBoxes boxes;
  std::vector<QString> asked;
  // Starts as a "Nie", so a test that expects a "Tak" has to say so.
  bool answerYes = false;
  TFormConnection form{session, boxes, &menu};
  // The other end of a join. It stays closed until a test opens it, and the tests with a fake host
  // leave it unused.
  TNetSession host;
};

TEST_F(FormConnectionTest, Texts) {
  EXPECT_EQ(form.windowTitle(), "Gra sieciowa");
  EXPECT_EQ(form.Tabs->TabCount(), 2);
  EXPECT_EQ(form.Ed_Port->text(), "47215");
  EXPECT_EQ(form.Ed_Password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form.Bt_Cancel->text(), "Anuluj");
  // The reason's text comes from a free function, so it can be checked here without a connection
  // being refused.
  EXPECT_EQ(JoinFailureText(TJoinFailure::WrongPassword),
            QString::fromUtf8("Połączenie odrzucone: błędne hasło"));
  EXPECT_EQ(form.Cb_Encrypted->text(), QString::fromUtf8("Szyfrowane połączenie"));
  EXPECT_EQ(form.InfoTables->text(), QString::fromUtf8("Stoły serwera:"));
  EXPECT_EQ(form.Bt_Tables->text(), QString::fromUtf8("Pokaż stoły"));
  EXPECT_EQ(JoinFailureText(TJoinFailure::NoEncryption),
            QString::fromUtf8("Nie można nawiązać szyfrowanego połączenia: host może nie używać szyfrowania"));
  EXPECT_EQ(JoinFailureText(TJoinFailure::CertificateInvalid),
            QString::fromUtf8("Certyfikat serwera jest nieważny: wygasł, jeszcze nie obowiązuje albo jest uszkodzony"));
}

// The dialog's own column keeps its width and its natural height; joining adds the
// column beside it.
TEST_F(FormConnectionTest, PagesShowTheirOwnFields) {
  // isVisible() is false for a child of a hidden window whatever page is chosen, so the dialog has
  // to be shown before the fields can be told apart.
  form.show();
  const QWidget& column = *form.Tabs->parentWidget();
  const QMargins margins = form.layout()->contentsMargins();
  EXPECT_FALSE(form.Ed_Address->isVisible());
  EXPECT_TRUE(form.Ed_SessionName->isVisible());
  EXPECT_FALSE(form.JoinSide->isVisible());
  EXPECT_EQ(form.width(), 380);
  form.Tabs->SetActiveTab(TFormConnection::pgJoinGame);
  EXPECT_TRUE(form.Ed_Address->isVisible());
  EXPECT_FALSE(form.Ed_SessionName->isVisible());
  EXPECT_TRUE(form.Cb_Encrypted->isVisible());
  EXPECT_TRUE(form.TablesList->isVisible());
  // The column's width is what is left of 380 after the layout's margins. With margins of 9 on
  // both sides, for example, it would be 362. The geometry is checked with the join page open,
  // which is when the extra column could squeeze or stretch it.
  EXPECT_EQ(column.geometry(), QRect(margins.left(), margins.top(), 380 - margins.left() - margins.right(),
                                     column.sizeHint().height()));
  EXPECT_GE(form.JoinSide->x(), column.geometry().right());
  // The height comes from the dialog's own column plus the margins, so the column at the side must
  // not make the window taller.
  EXPECT_EQ(form.height(), column.height() + margins.top() + margins.bottom());
  form.Tabs->SetActiveTab(TFormConnection::pgNewGame);
  EXPECT_FALSE(form.Ed_Address->isVisible());
  EXPECT_TRUE(form.Ed_SessionName->isVisible());
  // Going back has to take the extra width away again, not just hide the side column.
  EXPECT_EQ(form.width(), 380);
}

TEST_F(FormConnectionTest, NewGameOpensAHost) {
  // Disabled by hand, so that finding the menu enabled at the end shows that the dialog did it.
  menu.setEnabled(false);
  form.show();
  Fill(TFormConnection::pgNewGame, QString::fromUtf8("Żaneta"), "");
  form.Ed_SessionName->setText(QString::fromUtf8("Wieczór"));
  // For a listening socket port 0 means "pick a free one", so it would open without an error, but
  // on a port the user could not tell to others. The dialog therefore has to refuse it itself.
  form.Ed_Port->setText("0");  // not a port the user may choose
  form.Bt_OKClick();
  EXPECT_EQ(TakeMessage(), "Podaj port od 1 do 65535");
  EXPECT_FALSE(session.IsOpen());

  // Holds a real port on all interfaces, so the session's own attempt to listen there fails.
  QTcpServer busy;
  ASSERT_TRUE(busy.listen(QHostAddress::Any, 0));
  form.Ed_Port->setText(QString::number(busy.serverPort()));
  form.Bt_OKClick();
  EXPECT_EQ(TakeMessage(), QString::fromUtf8("Nie można otworzyć gry na porcie ") +
                               QString::number(busy.serverPort()));
  // The dialog still has the same port in its field. Once that is free, a second OK has to
  // succeed, which shows that a failed opening leaves the dialog and the session fit for another
  // try.
  busy.close();

  form.Bt_OKClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(menu.isEnabled());
  EXPECT_TRUE(session.IsHost());
  // The session keeps names with one byte for a Polish letter, while the fields hold Unicode. The
  // ó typed above has become the byte F3.
  EXPECT_EQ(session.SessionName(), "Wiecz\xF3r");
  // The literal is in two pieces because a hex escape takes in as many hex digits as follow:
  // written together, the "a" of "aneta" would become part of the number.
  EXPECT_EQ(session.LocalPlayerName(), "\xAF" "aneta");
}

TEST_F(FormConnectionTest, MissingFieldsAreAskedFor) {
  form.show();
  Fill(TFormConnection::pgJoinGame, "Ala", "");
  form.Ed_Address->clear();
  form.Bt_OKClick();
  EXPECT_EQ(TakeMessage(), "Podaj adres hosta");
  form.Ed_Address->setText("127.0.0.1");
  // Spaces alone count as no name. The address is valid by now, so the name is the one thing left
  // to complain about.
  form.Ed_PlayerName->setText("   ");
  form.Bt_OKClick();
  EXPECT_EQ(TakeMessage(), QString::fromUtf8("Podaj swoje imię"));
  EXPECT_FALSE(session.IsJoining());
  EXPECT_TRUE(form.isVisible());
}

TEST_F(FormConnectionTest, RefusedJoinShowsTheReasonAndAllowsAnotherTry) {
  // Port 0 lets the system choose a free port, which FillJoin then reads from the host.
  ASSERT_TRUE(host.OpenHost("Gra", "Host", 0, "tajne"));
  form.show();
  FillJoin("zle");
  form.Bt_OKClick();
  // Has to be checked before TakeMessage: the answer of the host has not been handled yet, so the
  // button is still locked against a second join.
  EXPECT_FALSE(form.Bt_OK->isEnabled());  // while joining
  EXPECT_EQ(TakeMessage(), QString::fromUtf8("Połączenie odrzucone: błędne hasło"));
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Bt_OK->isEnabled());

  // The spy is made before the click, so that the signal cannot come unseen. Its wait() counts
  // emissions from the moment it is called, which works here because the join ends later, in the
  // event loop.
  QSignalSpy opened(&session, &TNetSession::Opened);
  form.Ed_Password->setText("tajne");
  form.Bt_OKClick();
  ASSERT_TRUE(opened.wait(kWait));
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.Ed_Password->text().isEmpty());  // not kept for the next time
  // The host's own player and the one who joined.
  EXPECT_EQ(session.Players().size(), 2u);
}

TEST_F(FormConnectionTest, CancelGivesUpSilently) {
  ASSERT_TRUE(host.OpenHost("Gra", "Host", 0, ""));
  form.show();
  FillJoin("");
  // Giving up is not a failure. The spy has to stay at zero, since JoinFailed would bring up a box
  // with a reason the user did not ask for.
  QSignalSpy failed(&session, &TNetSession::JoinFailed);
  form.Bt_OKClick();
  ASSERT_TRUE(session.IsJoining());
  // Clicked before the event loop has run again, so the attempt is surely still under way and the
  // cancel has something to stop.
  form.Bt_Cancel->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(session.IsJoining());
  EXPECT_FALSE(session.IsOpen());
  EXPECT_EQ(failed.count(), 0);
  EXPECT_EQ(form.findChild<QMessageBox*>(), nullptr);
}

TEST_F(FormConnectionTest, StartsWithThePlayersNameAndWhatWasChosenLastTime) {
  EXPECT_EQ(form.InfoInterface->text(), "Interfejs:");
  EXPECT_EQ(form.Opt_Interface->itemText(0), "Wszystkie");
  EXPECT_EQ(form.InfoHosts->text(), "Gry w sieci lokalnej:");
  EXPECT_EQ(form.Bt_Search->text(), "Szukaj");
  // Before Prepare is called the fields must give the same choice as a default-constructed one, so
  // that a first start and "nothing remembered" are the same case.
  EXPECT_EQ(form.Choice(), TConnectionChoice{});  // all interfaces, the default port

  // In order: address, port, the address a host listens on, and whether to encrypt. The listening
  // address is the loopback one because that can be expected in the list of interfaces on the test
  // machine.
  const TConnectionChoice last{"gra.example.org", 47291, "127.0.0.1", true};
  form.Prepare("\xAF" "aneta", last);
  EXPECT_EQ(form.Ed_PlayerName->text(), QString::fromUtf8("Żaneta"));
  EXPECT_EQ(form.Ed_Address->text(), "gra.example.org");
  EXPECT_EQ(form.Ed_Port->text(), "47291");
  EXPECT_EQ(form.Opt_Interface->currentText(), "127.0.0.1");
  EXPECT_TRUE(form.Cb_Encrypted->isChecked());
  // The round trip: what Prepare puts into the fields, Choice reads back unchanged, including the
  // encryption flag.
  EXPECT_EQ(form.Choice(), last);

  // The listening address is from a range reserved for documentation, so no interface here should
  // have it. The list falls back to its first entry, "Wszystkie", and Choice then gives an empty
  // address instead of the stale one. The fourth value is left out, which also has to clear the
  // box ticked by the call before.
  form.Prepare("Ala", {"", 47215, "192.0.2.99"});  // an address this computer no longer has
  EXPECT_EQ(form.Opt_Interface->currentIndex(), 0);
  EXPECT_FALSE(form.Cb_Encrypted->isChecked());
  EXPECT_EQ(form.Choice().ListenAddress, "");
}

TEST_F(FormConnectionTest, AHostListensWhereChosenAndTellsWhatToRemember) {
  QSignalSpy connected(&form, &TFormConnection::Connected);
  // A port free now: a fixed one may be held by another program on the test machine.
  const quint16 port = [] {
    QTcpServer probe;
    return probe.listen(QHostAddress::Any, 0) ? probe.serverPort() : quint16{47292};
  }();
  for (const char* chosen : {"", "127.0.0.1"}) {
    SCOPED_TRACE(chosen);
    // The second round needs the session back from the first, in which it became a host on the
    // same port.
    session.Close();
    form.Prepare("Ala", {"", port, chosen});
    form.show();
    form.Tabs->SetActiveTab(TFormConnection::pgNewGame);
    form.Bt_OKClick();
    ASSERT_TRUE(session.IsHost());
    // An empty choice stands for all interfaces, which the session reports as QHostAddress::Any;
    // otherwise it is the chosen address itself.
    EXPECT_EQ(session.ListeningAddress(),
              *chosen ? QHostAddress(chosen) : QHostAddress(QHostAddress::Any));
    ASSERT_FALSE(connected.isEmpty());
    // Taking the entry out keeps the second round from passing on the signal of the first. The
    // check above it is needed because takeLast() must not be called on an empty list. The address
    // stays empty: a host has none to remember.
    EXPECT_EQ(connected.takeLast().at(0).value<TConnectionChoice>(), (TConnectionChoice{"", port, chosen}));
  }
}

TEST_F(FormConnectionTest, AHostFoundOnThisComputerIsListedAndJoinedByADoubleClick) {
  // Sixty-four wide letters make the entry too long for the list, so the cutting is tested
  // together with the search.
  ASSERT_TRUE(host.OpenHost(std::string(64, 'W'), "Host", 0, ""));
  // The host's port was picked by the system, so the dialog has to be given it before the page is
  // opened and the search begins.
  form.Prepare("Ala", {"", host.ListeningPort(), ""});
  form.show();
  form.Tabs->SetActiveTab(TFormConnection::pgJoinGame);  // a search starts
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.HostsList->count() == 1; }, kWait));
  const QListWidgetItem& item = *form.HostsList->item(0);
  const QString details = " (127.0.0.1), graczy: 1";
  // The name alone is cut. The address and the number of players stay readable after the ellipsis,
  // and the tooltip has the name in full.
  EXPECT_TRUE(item.text().endsWith(QString::fromUtf8("…") + details)) << item.text().toStdString();
  EXPECT_LE(form.HostsList->fontMetrics().horizontalAdvance(item.text()),
            form.HostsList->viewport()->width());
  EXPECT_EQ(item.toolTip(), QString(64, 'W') + details);

  QSignalSpy connected(&form, &TFormConnection::Connected);
  form.HostsListDblClick(0);
  ASSERT_TRUE(connected.wait(kWait));
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(session.IsOpen());
  // What is remembered after a join: the address and port of the host that was clicked, and the
  // name joined under. The encryption flag is not listed here, so it is compared with its default.
  EXPECT_EQ(connected.at(0).at(0).value<TConnectionChoice>(),
            (TConnectionChoice{.Address = "127.0.0.1", .Port = host.ListeningPort(), .ListenAddress = "", .JoinName = "Ala"}));
}

TEST_F(FormConnectionTest, AFoundHostThatAsksForAPasswordWaitsForIt) {
  ASSERT_TRUE(host.OpenHost("Tajna", "Host", 0, "sezam"));
  form.Prepare("Ala", {"", host.ListeningPort(), ""});
  form.show();
  form.Tabs->SetActiveTab(TFormConnection::pgJoinGame);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.HostsList->count() == 1; }, kWait));
  EXPECT_EQ(form.HostsList->item(0)->text(), QString::fromUtf8("Tajna (127.0.0.1), graczy: 1, hasło"));
  // The list already says that a password is needed and the field is empty, so the double click
  // fills in the address and asks for the password instead of starting a join that would be
  // refused.
  form.HostsListDblClick(0);
  EXPECT_FALSE(session.IsJoining());
  EXPECT_EQ(form.Ed_Address->text(), "127.0.0.1");
  EXPECT_EQ(form.InfoState->text(), QString::fromUtf8("Ta gra wymaga hasła: wpisz je i naciśnij OK"));

  QSignalSpy opened(&session, &TNetSession::Opened);
  form.Ed_Password->setText("sezam");
  // The same double click now joins, because the password is there.
  form.HostsListDblClick(0);
  ASSERT_TRUE(opened.wait(kWait));
}

// "Pokaż stoły": the host's tables, and the one chosen goes with the join.
TEST_F(FormConnectionTest, TheHostsTablesAreListedAndTheChosenOneJoined) {
  test::TFakeHost fake;
  // A row is the name, the players seated, the seats, whether a game is running and whether a
  // password is needed. So the first gives "2/2" and "trwa", the second "czeka" and a tooltip with
  // "(hasło)".
  fake.Tables = {{"St\xF3\xB3 1", 2, 2, true, false}, {"Nocny", 1, 4, false, true}, {"Trzeci", 0, 2, false, false}};
  form.Prepare("Ala", {"127.0.0.1", fake.Port(), ""});
  form.show();
  form.Tabs->SetActiveTab(TFormConnection::pgJoinGame);
  form.Bt_TablesClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.TablesList->topLevelItemCount() == 3; }, kWait));
  const QTreeWidgetItem& first = *form.TablesList->topLevelItem(0);
  EXPECT_EQ(first.text(0), QString::fromUtf8("Stół 1"));
  EXPECT_EQ(first.text(1), "2/2");
  EXPECT_EQ(first.text(2), "trwa");
  EXPECT_EQ(form.TablesList->topLevelItem(1)->text(2), "czeka");
  EXPECT_EQ(form.TablesList->topLevelItem(1)->toolTip(0), QString::fromUtf8("Nocny (hasło)"));
  EXPECT_EQ(form.ChosenTable(), 0);  // none chosen: the first free one
  // The rows belong to the host they were asked from. If they stayed after a change of port, a
  // table number from one host could be sent to another.
  form.Ed_Port->setText("1");  // another host: its tables are not known
  EXPECT_EQ(form.TablesList->topLevelItemCount(), 0);
  form.Ed_Port->setText(QString::number(fake.Port()));
  form.Bt_TablesClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.TablesList->topLevelItemCount() == 3; }, kWait));

  // Rows count from 0 and tables from 1, so row 1 is table 2. It stays chosen while the dialog
  // waits for the password, and no connection is made, as the count further down confirms.
  form.TablesListDblClick(1);  // a password is asked for first
  EXPECT_FALSE(session.IsJoining());
  EXPECT_EQ(form.InfoState->text(), QString::fromUtf8("Ta gra wymaga hasła: wpisz je i naciśnij OK"));
  EXPECT_EQ(form.ChosenTable(), 2);

  QSignalSpy opened(&session, &TNetSession::Opened);
  // Row 2 needs no password and is not running, so it is joined at once, as table 3.
  form.TablesListDblClick(2);
  ASSERT_TRUE(opened.wait(kWait));
  // One hello for three connections: asking for the tables sends none, so the host does not take
  // the question for a player.
  ASSERT_EQ(fake.Hellos.size(), 1u);
  EXPECT_EQ(fake.Hellos[0].Table, 3);
  EXPECT_EQ(fake.Connections, 3);  // two questions, then the join
  form.Prepare("Ala", {"127.0.0.1", fake.Port(), ""});  // the next time: asked anew
  EXPECT_EQ(form.TablesList->topLevelItemCount(), 0);
}

TEST_F(FormConnectionTest, AFailedQuestionForTablesIsTold) {
  QTcpServer gone;
  ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
  // The port has to be read before the server is closed, since serverPort() gives 0 afterwards.
  // Closing it leaves a port where nobody listens, so the connection fails.
  form.Prepare("Ala", {"127.0.0.1", gone.serverPort(), ""});
  gone.close();
  form.show();
  form.Tabs->SetActiveTab(TFormConnection::pgJoinGame);
  form.Bt_TablesClick();
  // Locked while the question is on its way, and free again once the failure has been told, so the
  // user can ask again.
  EXPECT_FALSE(form.Bt_Tables->isEnabled());
  EXPECT_EQ(TakeMessage(), QString::fromUtf8("Nie można połączyć się z hostem"));
  EXPECT_TRUE(form.Bt_Tables->isEnabled());
  EXPECT_EQ(form.TablesList->topLevelItemCount(), 0);
}

// A "Nie" leaves the old pin and joins nothing; a "Tak" pins the new certificate and
// joins at once.
TEST_F(FormConnectionTest, AChangedCertificateIsJoinedOnlyWhenAccepted) {
  test::TCertificateMaker maker;
  const TTlsIdentity shown = maker.Make("a");
  const TTlsIdentity pinned = maker.Make("b");
  test::TFakeHost fake(shown);
  // The pin is kept by address and port. Remembering the digest of the other certificate makes the
  // fake host look like one whose certificate has changed since the last visit.
  session.Pins.Remember("127.0.0.1", fake.Port(), test::Digest(pinned));
  form.Prepare("Ala", {"127.0.0.1", fake.Port(), "", true});
  form.show();
  form.Tabs->SetActiveTab(TFormConnection::pgJoinGame);

  form.Bt_OKClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() == 1; }, kWait));
  const QString print = Fingerprint(test::Digest(shown));
  EXPECT_TRUE(asked[0].startsWith(QString::fromUtf8("Certyfikat serwera 127.0.0.1:%1 się zmienił.").arg(fake.Port())))
      << asked[0].toStdString();
  // The fingerprint is shown on two lines: characters 0 to 46, then a line break in place of
  // character 47, then the rest from 48 on.
  EXPECT_TRUE(asked[0].contains(print.left(47) + "\n" + print.mid(48))) << asked[0].toStdString();
  EXPECT_TRUE(asked[0].contains(Fingerprint(test::Digest(pinned)).left(47)));
  // The question is asked in the middle of the join, so the attempt is still being wound up when
  // asked fills. The state is checked once the OK button is free again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.Bt_OK->isEnabled(); }, kWait));
  EXPECT_FALSE(session.IsJoining() || session.IsOpen());
  EXPECT_EQ(session.Pins.Find("127.0.0.1", fake.Port()), test::Digest(pinned));
  // No hello may go out before the user has accepted the certificate, since nothing about the
  // player should reach an unconfirmed host.
  EXPECT_TRUE(fake.Hellos.empty());

  answerYes = true;
  QSignalSpy opened(&session, &TNetSession::Opened);
  form.Bt_OKClick();
  ASSERT_TRUE(opened.wait(kWait));
  // The "Nie" left the old pin in place, so the second try had to ask again. After the "Tak" the
  // join goes on by itself, with one hello.
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(session.Pins.Find("127.0.0.1", fake.Port()), test::Digest(shown));
  EXPECT_EQ(fake.Hellos.size(), 1u);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace kem
