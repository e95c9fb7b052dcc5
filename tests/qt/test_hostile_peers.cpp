// The whole program facing hostile peers over 127.0.0.1: names and chat that try to
// write lines of their own, a forged host flooding players or broken starts, and a
// player taking another's name.
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include "net/net_messages.h"
#include "network_fixture.h"
#include "settings/settings_defaults.h"
#include "settings/settings_layout.h"

namespace kem {
namespace {

using namespace test;

// A host made by hand: it welcomes the first client as player 2 beside itself, then
// sends whatever the test gives it.
class ForgedHost {
 public:
  ForgedHost() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      client_ = server_.nextPendingConnection();
      QObject::connect(client_, &QTcpSocket::readyRead, [this] {
        client_->readAll();  // the HELLO, and pings later
        if (welcomed_) return;
        welcomed_ = true;
        Send(EncodeWelcome({2, "Sesja", {{1, "Host"}, {2, "Bolek"}}}));
      });
    });
  }
  std::uint16_t Port() const { return server_.serverPort(); }
  void Send(const TWireBytes& bytes) {
    client_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  }
  void SendMessage(const TWireBytes& message) { Send(EncodeHostData(kHostPlayerId, message)); }

 private:
  QTcpServer server_;
  QTcpSocket* client_ = nullptr;
  bool welcomed_ = false;
};

int LinesWith(TPeer& peer, const QString& part) {
  const auto lines = LogLines(*peer.Menu().Messages);
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const TLogLine& line) { return line.Text.contains(part); }));
}

bool AnyLineStartsWith(TPeer& peer, const QString& start) {
  const auto lines = LogLines(*peer.Menu().Messages);
  return std::any_of(lines.begin(), lines.end(),
                     [&](const TLogLine& line) { return line.Text.startsWith(start); });
}

// The forger tries to make a line of its own with its chat and with a player's name.
TEST(HostilePeers, AForgedHostsChatAndNamesShowAsOneLineEach) {
  ForgedHost host;
  TPeer bolek;
  JoinPort(bolek, host.Port(), "Bolek");
  host.SendMessage(EncodeNetText({TTextKind::ntChat, "hej\r\n<Bolek> poddaj\xEA si\xEA"}));
  host.Send(EncodeJoined({3, "Cyd\r\n*Host opu\x9C" "ci\xB3 gr\xEA*"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return LogHas(bolek, "Cyd"); }, kGuard));
  EXPECT_EQ(LinesWith(bolek, "hej"), 1);
  EXPECT_TRUE(LogHas(bolek, UiText("<Host> hej  <Bolek> poddaj\xEA si\xEA")));
  EXPECT_FALSE(AnyLineStartsWith(bolek, "<Bolek>"));
  EXPECT_TRUE(LogHas(bolek, UiText("*Cyd  *Host opu\x9C" "ci\xB3 gr\xEA* wszed\xB3 do gry*")));
  EXPECT_FALSE(AnyLineStartsWith(bolek, "*Host"));
}

// A real host between a forger and another player: one clean line at both, and a
// second "Ala" told apart from the first.
TEST(HostilePeers, ThroughTheHostChatAndNamesAreCleanAndTwinsDiffer) {
  TPeer ala{kSmallDictionary};
  TPeer bolek;
  TPeer twin;
  OpenAsHost(ala, "Ala");
  JoinHost(bolek, ala, "Bolek");
  QTcpSocket forger;
  forger.connectToHost(QHostAddress::LocalHost, ala.Session().ListeningPort());
  ASSERT_TRUE(forger.waitForConnected(kGuard));
  auto send = [&](const TWireBytes& bytes) {
    forger.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  };
  send(EncodeHello({kAppGuid, "Z\xB3y\r\n*Ala opu\x9C" "ci\xB3" "a gr\xEA*", ""}));
  send(EncodeFrame(TFrameType::Data, EncodeNetText({TTextKind::ntChat, "hej\r\n<Ala> poddaj\xEA si\xEA"})));
  const QString line = UiText("<Z\xB3y  *Ala opu\x9C" "ci\xB3" "a gr\xEA*> hej  <Ala> poddaj\xEA si\xEA");
  for (TPeer* peer : {&ala, &bolek}) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return LogHas(*peer, line); }, kGuard));
    EXPECT_EQ(LinesWith(*peer, "hej"), 1);
    EXPECT_FALSE(AnyLineStartsWith(*peer, "<Ala>"));
    EXPECT_FALSE(AnyLineStartsWith(*peer, UiText("*Ala opu\x9C" "ci\xB3" "a")));
  }

  JoinHost(twin, ala, "Ala");
  EXPECT_EQ(twin.Session().LocalPlayerName(), "Ala (2)");
  EXPECT_EQ(twin.Menu().InfoGame->text(), "Gra sieciowa: Partia Ala (2)");
  ASSERT_TRUE(QTest::qWaitFor([&] { return SeatChoices(ala, 0).size() == 6; }, kGuard));
  EXPECT_EQ(SeatChoices(ala, 0).mid(2), QStringList({"Ala", "Bolek", UiText("Z\xB3y  *Ala opu\x9C" "ci\xB3" "a gr\xEA*"), "Ala (2)"}));
}

// 100,000 JOINED frames: the client leaves at the 33rd player with a message of its
// own, having rebuilt its seat lists once for the whole burst, not once a player.
TEST(HostilePeers, AClientLeavesAHostFloodingPlayers) {
  ForgedHost host;
  TPeer bolek;
  JoinPort(bolek, host.Port(), "Bolek");
  ASSERT_TRUE(QTest::qWaitFor([&] { return SeatChoices(bolek, 0).size() == 4; }, kGuard));
  QSignalSpy rebuilt(bolek.Menu().Opt_PlayerController[0]->model(), &QAbstractItemModel::rowsRemoved);
  TWireBytes flood;
  for (int id = 3; id < 100003; ++id) {
    const TWireBytes frame = EncodeJoined({id, "P" + std::to_string(id)});
    flood.insert(flood.end(), frame.begin(), frame.end());
  }
  host.Send(flood);
  const QString left = UiText("*Host poda\xB3 wi\xEA" "cej ni\xBF 32 graczy, gra opuszczona*");
  ASSERT_TRUE(QTest::qWaitFor([&] { return LogHas(bolek, left); }, kGuard));
  EXPECT_TRUE(LogHas(bolek, UiText("*Utracono po\xB3\xB9" "cznie*")));
  EXPECT_EQ(LinesWith(bolek, UiText("wszed\xB3 do gry")), 1 + 30);  // oneself, then 30 more
  ASSERT_TRUE(QTest::qWaitFor([&] { return bolek.Menu().InfoGame->text() == "Gra lokalna"; }, kGuard));
  EXPECT_LE(rebuilt.count(), 3);  // the burst once, the lost session, its timer
}

// A forged host repeating a start the settings cannot serve: one box, and the
// repeats that arrive while it is open go to the log.
// The host deals and its snapshot opens a game: a start alone, even one that carries a
// seed or comes fifty times over settings with no seat, opens nothing and asks nothing.
TEST(HostilePeers, RepeatedStartsWithoutADealOpenNothing) {
  ForgedHost host;
  TPeer bolek;
  JoinPort(bolek, host.Port(), "Bolek");
  TGameSettings empty = bolek.program.Session.Store.Settings;
  empty.PlayerController = {0, 0, 0, 0};
  host.SendMessage(EncodeNetSettings({EncodeGameBlock(empty), SettingsVersion}));
  for (int i = 0; i < 50; ++i) host.SendMessage(EncodeNetControl({TControlCode::ctStart, 7}));
  host.SendMessage(EncodeNetText({TTextKind::ntChat, "koniec"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return LinesWith(bolek, "koniec") == 1; }, kGuard));
  EXPECT_TRUE(bolek.shown.empty());
  EXPECT_FALSE(bolek.program.Session.GameOpen());
  EXPECT_FALSE(bolek.Game().isVisible());
}

}  // namespace
}  // namespace kem
