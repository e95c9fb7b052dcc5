// The menu in a network session: joining, the seat lists, mirrored settings, a host
// of another version, chat, a host that vanishes, and what the connection dialog
// remembers for the next time.
#include "network_fixture.h"
#include "net/net_messages.h"
#include "session/user_options.h"
#include "settings/settings_defaults.h"
#include "settings/settings_layout.h"

namespace kem {
namespace {

using namespace test;

// Runs whole programs against each other in one process and checks what their menus, logs and
// settings show. Meet puts ala in as host with bartek and celina joined; tests that need an
// unusual host use a bare TNetSession instead and compose its messages by hand. Whatever crosses
// the network is waited for with qWaitFor, which keeps the event loop running, before the widgets
// that depend on it are read.
class NetworkMenuTest : public testing::Test {
 protected:
  void Meet() {
    OpenAsHost(ala, "Ala");
    JoinHost(bartek, ala, "Bartek");
    JoinHost(celina, ala, "Celina");
    // Five choices are the two fixed entries, "Brak" and "Komputer", plus three names. Waiting for
    // all three peers matters, since a client's list fills only as messages reach it.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      for (TPeer* peer : {&ala, &bartek, &celina}) {
        if (SeatChoices(*peer, 0).size() != 5) return false;
      }
      return true;
    }, kGuard));
  }

  TPeer ala{kSmallDictionary};
  TPeer bartek;
  TPeer celina;
};

TEST_F(NetworkMenuTest, EveryPeerListsThePlayersInTheOrderTheyJoined) {
  Meet();
  const QStringList expected = {"Brak", "Komputer", "Ala", "Bartek", "Celina"};
  for (TPeer* peer : {&ala, &bartek, &celina}) {
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(SeatChoices(*peer, seat), expected);
    // The literal is split because a hex escape takes every hex digit after it: "\xB9cz" would
    // read the c as part of the number.
    EXPECT_EQ(peer->Menu().Bt_Network->text(), UiText("Roz\xB3\xB9" "cz"));
  }
  EXPECT_EQ(ala.Menu().InfoGame->text(), "Gra sieciowa: Partia Ala (Host)");
  EXPECT_EQ(bartek.Menu().InfoGame->text(), "Gra sieciowa: Partia Bartek");
  EXPECT_TRUE(ala.Menu().PanelState->isEnabled());
  EXPECT_TRUE(ala.Menu().Bt_Start->isEnabled());
  EXPECT_FALSE(bartek.Menu().PanelState->isEnabled());
  EXPECT_FALSE(bartek.Menu().Bt_Start->isEnabled());
  EXPECT_EQ(ala.program.Session.Role, NetRole::Host);
  EXPECT_EQ(celina.program.Session.Role, NetRole::Client);
  const auto lines = LogLines(*ala.Menu().Messages);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].Text, UiText("*Ala wszed\xB3 do gry*"));
  EXPECT_EQ(lines[1].Text, UiText("*Bartek wszed\xB3 do gry*"));
  EXPECT_EQ(lines[1].Color, QColor(0, 0, 255));
}

TEST_F(NetworkMenuTest, ClientsMirrorTheHostsChoicesAndCannotChangeThem) {
  Meet();
  TFormMenu2& menu = ala.Menu();
  // These are positions in the seat list: 2 is Ala, 3 Bartek, 1 the computer and 4 Celina. Hence
  // the clients must show "Bartek" at seat index 1 and "Celina" at index 3.
  const int seats[] = {2, 3, 1, 4};
  for (int seat = 0; seat < 4; ++seat) menu.Opt_PlayerController[seat]->setCurrentIndex(seats[seat]);
  menu.Opt_TimeForMove->setCurrentIndex(3);
  menu.Opt_CPULevel->setCurrentIndex(0);
  menu.RefreshMenu();
  // The encoded bytes are the measure of equality, so one comparison covers everything the block
  // carries. They are taken after RefreshMenu, once the host's settings hold the new choices.
  const TGameBlockBytes hostBlock = EncodeGameBlock(ala.program.Session.Store.Settings);
  for (TPeer* peer : {&bartek, &celina}) {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return EncodeGameBlock(peer->program.Session.Store.Settings) == hostBlock; }, kGuard));
    EXPECT_EQ(peer->Menu().Opt_PlayerController[1]->currentText(), "Bartek");
    EXPECT_EQ(peer->Menu().Opt_PlayerController[3]->currentText(), "Celina");
    EXPECT_EQ(peer->Menu().Opt_TimeForMove->currentIndex(), 3);
    EXPECT_FALSE(peer->Menu().PanelState->isEnabled());
  }
}

// The settings message knows levels 1..5: a host at level 6 sends 4 and its own
// computers (it runs them) keep level 6; a larger value received is level 5.
TEST_F(NetworkMenuTest, AHostAtLevelSixSendsFourAndKeepsLevelSixForItsComputers) {
  Meet();
  // The list counts from 0: index 5 is the entry "6 - Mistrz", and the 4 that clients receive is
  // the fifth entry.
  ala.Menu().Opt_CPULevel->setCurrentIndex(5);
  ala.Menu().RefreshMenu();
  for (TPeer* peer : {&bartek, &celina}) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->Menu().Opt_CPULevel->currentIndex() == 4; }, kGuard));
    EXPECT_EQ(peer->program.Session.Store.Settings.CPULevel, 4);
  }
  EXPECT_EQ(ala.program.Session.Store.Settings.CPULevel, kLevelSix);
  EXPECT_EQ(ala.Menu().Opt_CPULevel->currentText(), "6 - Mistrz");
}

TEST_F(NetworkMenuTest, ALevelAboveFiveFromAnotherHostIsLevelFive) {
  // A session without a menu behind it sends only what the test tells it to, so it can send values
  // that a host's own menu would not.
  TNetSession stranger;
  ASSERT_TRUE(stranger.OpenHost("Obca", "Obcy", 0, ""));
  JoinPort(bartek, stranger.ListeningPort(), "Bartek");
  TGameSettings other = bartek.program.Session.Store.Settings;
  other.CPULevel = 9;
  // The block goes out with our own SettingsVersion, so the level is the only odd thing in it;
  // with another version the client would leave instead of reading the 9 as 4.
  ASSERT_TRUE(stranger.SendToAll(EncodeNetSettings({EncodeGameBlock(other), SettingsVersion})));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bartek.Menu().Opt_CPULevel->currentIndex() == 4; }, kGuard));
  EXPECT_EQ(bartek.program.Session.Store.Settings.CPULevel, 4);
}

TEST_F(NetworkMenuTest, AHostOfAnotherVersionIsLeftASecondLaterWithTheSettingsUntouched) {
  TNetSession stranger;
  ASSERT_TRUE(stranger.OpenHost("Obca", "Obcy", 0, ""));
  JoinPort(bartek, stranger.ListeningPort(), "Bartek");
  // Taken after joining, so that any later difference can come only from the foreign message.
  const TGameBlockBytes before = EncodeGameBlock(bartek.program.Session.Store.Settings);
  TGameSettings other = bartek.program.Session.Store.Settings;
  other.PlayerController = {1, 1, 1, 1};
  TNetSettings message{EncodeGameBlock(other), {}};
  // The text is padded with blanks to eight characters, and the log line expected below keeps
  // those blanks.
  message.Version.Set("1.23    ");
  ASSERT_TRUE(stranger.SendToAll(EncodeNetSettings(message)));

  TFormMenu2& menu = bartek.Menu();
  // The refusal has two stages: first the disconnect is pending, with the reason logged and the
  // session still open; the deferred work then closes it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bartek.program.Session.DisconnectPending(); }, kGuard));
  EXPECT_TRUE(LogHas(bartek, "*Potrzebna wersja: 1.23    *"));
  EXPECT_TRUE(bartek.program.Session.DeferredTimer->isActive());
  EXPECT_EQ(bartek.program.Session.DeferredTimer->interval(), 1000);
  EXPECT_TRUE(bartek.Session().IsOpen());
  EXPECT_EQ(EncodeGameBlock(bartek.program.Session.Store.Settings), before);

  // Calling the work directly spares the test a real second of waiting. It must also stop the
  // timer, or the tick would come again.
  bartek.program.Session.DeferredWork();  // the tick a second later
  EXPECT_FALSE(bartek.Session().IsOpen());
  EXPECT_FALSE(bartek.program.Session.DisconnectPending());
  EXPECT_FALSE(bartek.program.Session.DeferredTimer->isActive());
  EXPECT_EQ(menu.InfoGame->text(), "Gra lokalna");
  EXPECT_EQ(EncodeGameBlock(bartek.program.Session.Store.Settings), before);
}

// The join dialog starts with the name last used to join, kept in our options file;
// hosting leaves it as it was.
TEST_F(NetworkMenuTest, TheDialogStartsWithTheNameLastUsedToJoin) {
  OpenAsHost(ala, "Ala");
  JoinHost(bartek, ala, "Bart\xB3omiej");
  EXPECT_EQ(bartek.program.Session.Options.Connection.JoinName, "Bart\xB3omiej");
  // The same button does both jobs: in a session the first click leaves it, and the next one opens
  // the dialog.
  bartek.Menu().Bt_NetworkClick();  // "Rozłącz"
  bartek.Menu().Bt_NetworkClick();
  TFormConnection& dialog = *bartek.Menu().Connection;
  EXPECT_EQ(dialog.Ed_PlayerName->text(), QString::fromUtf8("Bartłomiej"));  // not the list's "Gracz"
  dialog.reject();
  // The host goes through the same two clicks. Ala was typed in for hosting only, so the dialog
  // falls back on the list's name.
  ala.Menu().Bt_NetworkClick();
  ala.Menu().Bt_NetworkClick();
  EXPECT_EQ(ala.Menu().Connection->Ed_PlayerName->text(), "Gracz");  // none joined from here yet
  ala.Menu().Connection->reject();
}

TEST_F(NetworkMenuTest, ChatIsBlackAtTheOthersAndDarkGreyAtTheSender) {
  Meet();
  // The tags are there on purpose: the log must give them back as typed characters and not take
  // them as formatting.
  const QString text = UiText("Cze\x9C\xE6 <b>wszystkim</b>");
  bartek.Menu().MessageText->setText(text);
  QTest::keyClick(bartek.Menu().MessageText, Qt::Key_Return);
  EXPECT_TRUE(bartek.Menu().MessageText->text().isEmpty());
  const QString line = "<Bartek> " + text;
  const auto own = LogLines(*bartek.Menu().Messages);
  // The sender's own line is read without waiting, because it is logged while the key press is
  // handled; the other two get theirs over the network.
  EXPECT_EQ(own.back().Text, line);
  EXPECT_EQ(own.back().Color, QColor(79, 79, 79));
  for (TPeer* peer : {&ala, &celina}) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return LogHas(*peer, line); }, kGuard));
    EXPECT_EQ(LogLines(*peer->Menu().Messages).back().Color, QColor(0, 0, 0));
  }
}

TEST_F(NetworkMenuTest, AClientWhoseHostVanishesIsBackInALocalMenu) {
  Meet();
  ala.Session().Close();
  // The log line and the return to the local menu are waited for separately, so the test does not
  // depend on both happening in the same step.
  ASSERT_TRUE(QTest::qWaitFor([&] { return LogHas(bartek, UiText("*Utracono po\xB3\xB9" "cznie*")); },
                              kGuard));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bartek.Menu().InfoGame->text() == "Gra lokalna"; }, kGuard));
  EXPECT_EQ(bartek.Menu().Bt_Network->text(), UiText("Sie\xE6..."));
  EXPECT_TRUE(bartek.Menu().PanelState->isEnabled());
  EXPECT_EQ(bartek.program.Session.Role, NetRole::None);
  EXPECT_EQ(SeatChoices(bartek, 0), QStringList({"Brak", "Komputer", "Gracz"}));
}

// One program is enough here, and the test itself calls Start, which lets it prepare the options
// file beforehand.
class ConnectionMemoryTest : public test::ProgramFixture {};

TEST_F(ConnectionMemoryTest, TheDialogStartsWithTheFirstPlayerAndTheLastChoices) {
  // An ofstream does not create missing directories, and the file has to be in place before Start
  // reads it.
  std::filesystem::create_directories(program.Session.Folders.Config);
  // What another hand left in the file: none of it is taken.
  std::ofstream(program.Session.Folders.Config / "opcje.ini")
      << "[siec]\nadres=\"zly adres; rm\"\nport=99999\ninterfejs=nie adres\n";
  Start();
  // Each entry fails by itself: 99999, for one, is above 65535, the highest port. The result
  // equals a default-made choice.
  EXPECT_EQ(program.Session.Options.Connection, TConnectionChoice{});

  TFormConnection& dialog = *windows.Menu->Connection;
  // Set before the dialog opens, so that its search for games stays on this computer.
  dialog.SearchTargets = [] { return QList<QHostAddress>{QHostAddress::LocalHost}; };
  windows.Menu->Bt_NetworkClick();
  EXPECT_EQ(dialog.Ed_PlayerName->text(), "Gracz");  // the first of the players list
  dialog.Tabs->SetActiveTab(TFormConnection::pgNewGame);
  dialog.Ed_Port->setText("47294");
  dialog.Opt_Interface->setCurrentIndex(dialog.Opt_Interface->findText("127.0.0.1"));
  dialog.Cb_Encrypted->setChecked(true);  // for joining, the next time
  dialog.Bt_OKClick();
  ASSERT_TRUE(program.Session.Net.IsHost());
  const TConnectionChoice chosen{"", 47294, "127.0.0.1", true, false, ""};
  // Read back from disk, not from memory, which proves that pressing OK also saved the choice.
  EXPECT_EQ(LoadUserOptions(program.Session.Folders.Config).Connection, chosen);
  EXPECT_TRUE(LoadUserOptions(program.Session.Folders.Config).RackCover);  // the other options stay

  windows.Menu->Bt_NetworkClick();  // "Rozłącz"
  // These edits are made with the dialog closed and never confirmed; opening it again must
  // overwrite them with the saved choice.
  dialog.Ed_Port->setText("1");
  dialog.Cb_Encrypted->setChecked(false);
  windows.Menu->Bt_NetworkClick();
  EXPECT_EQ(dialog.Choice(), chosen);
  dialog.reject();
}

// The name kept for joining comes back as given; a kept name that no join could
// give is not offered.
TEST_F(ConnectionMemoryTest, TheJoinNameIsKeptInTheOptionsFile) {
  const struct {
    const char* kept;
    const char* read;
  } cases[] = {{"Bart\xB3omiej", "Bart\xB3omiej"}, {"Ala\nrm", ""}, {"", ""}};
  // Saving succeeds for each name, so it is loading that turns a bad one down. "Ala\nrm" comes
  // back empty as a whole, not cut to "Ala".
  for (const auto& c : cases) {
    TUserOptions options;
    options.Connection.JoinName = c.kept;
    ASSERT_TRUE(SaveUserOptions(program.Session.Folders.Config, options));
    EXPECT_EQ(LoadUserOptions(program.Session.Folders.Config).Connection.JoinName, c.read);
  }
  TUserOptions tooLong;
  // One character over the limit, the smallest length that must be refused; the name is dropped,
  // not shortened to fit.
  tooLong.Connection.JoinName = std::string(kMaxNameLength + 1, 'a');
  ASSERT_TRUE(SaveUserOptions(program.Session.Folders.Config, tooLong));
  EXPECT_EQ(LoadUserOptions(program.Session.Folders.Config).Connection.JoinName, "");
}

}  // namespace
}  // namespace kem
