// The session over 127.0.0.1: a host and clients in one process, and raw sockets
// that play a hostile or broken peer. Waits are guarded by generous timeouts only.
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "net/net_messages.h"
#include "net/net_session.h"
#include "net/peer_link.h"

namespace kem {
namespace {

using namespace std::chrono_literals;
using TPlayers = std::vector<TSessionPlayer>;

constexpr int kWait = 10000;  // ms; only a guard against hanging

// Timers for the tests that need a timer to run out; the others keep the real ones.
constexpr TSessionTimers kQuick{200ms, 50ms, 400ms};

// A socket that speaks frames by hand.
class RawPeer {
 public:
  explicit RawPeer(QTcpSocket* accepted = nullptr) : socket(accepted ? accepted : &own) {}
  void Connect(std::uint16_t port) {
    socket->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket->waitForConnected(kWait));
  }
  void Send(const TWireBytes& bytes) {
    socket->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  }
  // Waits for the next frame; false if none comes or the stream is bad.
  bool NextFrame(TFrame& frame) {
    return QTest::qWaitFor([&] {
      const QByteArray bytes = socket->readAll();
      reader.Feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
      return reader.Next(frame) == TFrameReader::TStatus::Frame;
    }, kWait);
  }
  bool WaitClosed() {
    return QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::UnconnectedState; },
                           kWait);
  }

  QTcpSocket own;
  QTcpSocket* socket;
  TFrameReader reader;
};

TWireBytes Message(std::uint8_t fill, std::size_t size = 12) { return TWireBytes(size, fill); }

class NetSessionTest : public testing::Test {
 protected:
  std::unique_ptr<TNetSession> OpenHost(TSessionTimers timers = {}, std::string password = "") {
    auto host = std::make_unique<TNetSession>(timers);
    EXPECT_TRUE(host->OpenHost("Gra", "Host", 0, password));
    return host;
  }
  std::unique_ptr<TNetSession> Join(const TNetSession& host, std::string name,
                                    std::string password = "", TSessionTimers timers = {}) {
    auto client = std::make_unique<TNetSession>(timers);
    QSignalSpy opened(client.get(), &TNetSession::Opened);
    client->OpenClient("127.0.0.1", host.ListeningPort(), name, password);
    EXPECT_TRUE(opened.wait(kWait)) << name;
    return client;
  }
};

TEST_F(NetSessionTest, HostOpensAsPlayerOne) {
  TNetSession host;
  QSignalSpy joined(&host, &TNetSession::PlayerJoined);
  ASSERT_TRUE(host.OpenHost("Gra", std::string(70, 'h'), 0, ""));
  EXPECT_TRUE(host.IsOpen());
  EXPECT_TRUE(host.IsHost());
  EXPECT_NE(host.ListeningPort(), 0);
  ASSERT_EQ(joined.count(), 1);  // oneself, at once
  EXPECT_EQ(joined[0][0].toInt(), 1);
  EXPECT_EQ(host.Players(), (TPlayers{{1, std::string(64, 'h')}}));
  host.Close();
  EXPECT_FALSE(host.IsOpen());
  EXPECT_TRUE(host.Players().empty());
}

TEST_F(NetSessionTest, HostAndTwoClients) {
  auto host = OpenHost({}, "tajne");
  QSignalSpy hostJoined(host.get(), &TNetSession::PlayerJoined);
  auto ala = std::make_unique<TNetSession>();
  QSignalSpy alaJoined(ala.get(), &TNetSession::PlayerJoined);
  QSignalSpy alaOpened(ala.get(), &TNetSession::Opened);
  ala->OpenClient("127.0.0.1", host->ListeningPort(), "Ala", "tajne");
  EXPECT_TRUE(ala->IsJoining());
  ASSERT_TRUE(alaOpened.wait(kWait));
  ASSERT_EQ(alaJoined.count(), 1);
  EXPECT_EQ(alaJoined[0][0].toInt(), 2);  // oneself, right after opening
  auto bob = Join(*host, "Bob", "tajne");

  const TPlayers all{{1, "Host"}, {2, "Ala"}, {3, "Bob"}};
  ASSERT_TRUE(QTest::qWaitFor([&] { return ala->Players().size() == 3; }, kWait));
  for (const TNetSession* peer : {host.get(), ala.get(), bob.get()}) {
    EXPECT_EQ(peer->Players(), all);
    EXPECT_EQ(peer->SessionName(), "Gra");
  }
  EXPECT_EQ(hostJoined.count(), 2);
  EXPECT_EQ(alaJoined.count(), 2);
  EXPECT_EQ(alaJoined[1][0].toInt(), 3);
  EXPECT_FALSE(ala->IsHost());
  EXPECT_EQ(ala->LocalPlayerId(), 2);
  EXPECT_EQ(bob->LocalPlayerId(), 3);
  EXPECT_EQ(bob->LocalPlayerName(), "Bob");
}

// A client's chat goes to everybody with the sender id the host stamps; its move is
// for the host alone; what no client may send (or what does not decode) goes nowhere.
TEST_F(NetSessionTest, ChatIsRelayedMovesGoToTheHostAloneTheRestNowhere) {
  auto host = OpenHost();
  auto ala = Join(*host, "Ala");
  auto bob = Join(*host, "Bob");
  QSignalSpy atHost(host.get(), &TNetSession::MessageArrived);
  QSignalSpy atAla(ala.get(), &TNetSession::MessageArrived);
  QSignalSpy atBob(bob.get(), &TNetSession::MessageArrived);

  TNetMove proposal;
  proposal.Kind = TMoveKind::mvProposal;
  proposal.Record.Seat = 1;
  const TWireBytes chat = EncodeNetText({TTextKind::ntChat, "hej"});
  for (const TWireBytes& nobodys : {Message(4, 4), Message(2, 258), EncodeNetControl({TControlCode::ctStart, 7}),
                                    EncodeNetText({TTextKind::ntPass, "Gracz 1 pasuje"})}) {
    ASSERT_TRUE(ala->SendToAll(nobodys));
  }
  ASSERT_TRUE(ala->SendToAll(EncodeNetMove(proposal)));
  ASSERT_TRUE(ala->SendToAll(chat));
  ASSERT_TRUE(atBob.wait(kWait));
  ASSERT_EQ(atBob.count(), 1);
  EXPECT_EQ(atBob[0][0].toInt(), 2);
  EXPECT_EQ(atBob[0][1].value<TWireBytes>(), chat);
  ASSERT_EQ(atHost.count(), 2);  // in the order sent: the move, then the chat
  EXPECT_EQ(atHost[0][0].toInt(), 2);
  EXPECT_EQ(DecodeNetMove(atHost[0][1].value<TWireBytes>()), proposal);
  EXPECT_EQ(atHost[1][1].value<TWireBytes>(), chat);

  ASSERT_TRUE(host->SendToAll(Message(4)));  // the host's own messages go out as they are
  ASSERT_TRUE(atAla.wait(kWait));
  ASSERT_TRUE(QTest::qWaitFor([&] { return atBob.count() == 2; }, kWait));
  EXPECT_EQ(atAla[0][0].toInt(), 1);
  EXPECT_EQ(atBob[1][0].toInt(), 1);
  EXPECT_EQ(atAla.count(), 1);  // a sender never hears its own message

  EXPECT_FALSE(ala->SendToAll(Message(4, 3)));
  EXPECT_FALSE(ala->SendToAll(Message(4, 293)));
  EXPECT_FALSE(TNetSession().SendToAll(Message(4)));
}

TEST_F(NetSessionTest, LeavingIsRaisedWhileStillListedAndIdsAreNotReused) {
  auto host = OpenHost();
  auto ala = Join(*host, "Ala");
  auto bob = Join(*host, "Bob");
  ASSERT_TRUE(QTest::qWaitFor([&] { return ala->Players().size() == 3; }, kWait));
  bool listedAtHost = false, listedAtAla = false;
  QObject::connect(host.get(), &TNetSession::PlayerLeft, [&](qint32 id, const std::string&) {
    listedAtHost = host->FindPlayer(id) != nullptr;
  });
  QObject::connect(ala.get(), &TNetSession::PlayerLeft, [&](qint32 id, const std::string&) {
    listedAtAla = ala->FindPlayer(id) != nullptr;
  });
  QSignalSpy hostLeft(host.get(), &TNetSession::PlayerLeft);
  QSignalSpy alaLeft(ala.get(), &TNetSession::PlayerLeft);
  QSignalSpy bobLost(bob.get(), &TNetSession::SessionLost);

  bob->Close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return hostLeft.count() == 1 && alaLeft.count() == 1; }, kWait));
  EXPECT_EQ(hostLeft[0][0].toInt(), 3);
  EXPECT_EQ(hostLeft[0][1].value<std::string>(), "Bob");
  EXPECT_EQ(alaLeft[0][0].toInt(), 3);
  EXPECT_TRUE(listedAtHost);
  EXPECT_TRUE(listedAtAla);
  EXPECT_EQ(bobLost.count(), 0);  // one's own close raises nothing
  EXPECT_EQ(host->Players(), (TPlayers{{1, "Host"}, {2, "Ala"}}));
  EXPECT_EQ(ala->Players(), host->Players());

  auto cyd = Join(*host, "Cyd");
  EXPECT_EQ(cyd->LocalPlayerId(), 4);
  EXPECT_EQ(cyd->Players(), (TPlayers{{1, "Host"}, {2, "Ala"}, {4, "Cyd"}}));
}

TEST_F(NetSessionTest, HostVanishing) {
  auto host = OpenHost();
  auto ala = Join(*host, "Ala");
  bool openWhenLost = false;
  QObject::connect(ala.get(), &TNetSession::SessionLost, [&] { openWhenLost = ala->IsOpen(); });
  QSignalSpy lost(ala.get(), &TNetSession::SessionLost);
  host.reset();
  ASSERT_TRUE(lost.wait(kWait));
  EXPECT_TRUE(openWhenLost);  // raised before the session closes
  EXPECT_FALSE(ala->IsOpen());
  EXPECT_TRUE(ala->Players().empty());
}

TEST_F(NetSessionTest, RefusalsReachTheJoiner) {
  auto host = OpenHost({}, "tajne");
  for (const std::string password : {"", "tajnE", "tajne "}) {
    TNetSession client;
    QSignalSpy failed(&client, &TNetSession::JoinFailed);
    client.OpenClient("127.0.0.1", host->ListeningPort(), "Ala", password);
    ASSERT_TRUE(failed.wait(kWait)) << password;
    EXPECT_EQ(failed[0][0].value<TJoinFailure>(), TJoinFailure::WrongPassword);
    EXPECT_FALSE(client.IsOpen());
  }
  EXPECT_EQ(host->Players().size(), 1u);

  RawPeer other;
  other.Connect(host->ListeningPort());
  TAppGuid guid = kAppGuid;
  guid[0] ^= 1;
  other.Send(EncodeHello({guid, "Obcy", "tajne"}));
  TFrame frame;
  ASSERT_TRUE(other.NextFrame(frame));
  EXPECT_EQ(frame.Type, TFrameType::Refused);
  EXPECT_EQ(DecodeRefused(frame.Payload), TRefusal::OtherApplication);
  EXPECT_TRUE(other.WaitClosed());
}

TEST_F(NetSessionTest, TheJoinCheckHearsOnlyRightPasswordsAndItsRefusalReachesTheJoiner) {
  auto host = OpenHost({}, "tajne");
  std::vector<std::string> asked;
  host->SetJoinCheck([&asked](const std::string& name) -> std::optional<TRefusal> {
    asked.push_back(name);
    if (name == "Obcy") return TRefusal::NoSeat;
    if (name == "Ala") return TRefusal::NameTaken;
    return std::nullopt;
  });
  const struct {
    const char* Name;
    const char* Password;
    TJoinFailure Failure;
  } refused[] = {
      {"Obcy", "zle", TJoinFailure::WrongPassword},
      {"Ala", "", TJoinFailure::WrongPassword},
      {"Obcy", "tajne", TJoinFailure::NoSeat},
      {"Ala", "tajne", TJoinFailure::NameTaken},
  };
  for (const auto& c : refused) {
    TNetSession client;
    QSignalSpy failed(&client, &TNetSession::JoinFailed);
    client.OpenClient("127.0.0.1", host->ListeningPort(), c.Name, c.Password);
    ASSERT_TRUE(failed.wait(kWait)) << c.Name;
    EXPECT_EQ(failed[0][0].value<TJoinFailure>(), c.Failure) << c.Name << " " << c.Password;
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"Obcy", "Ala"}));
  EXPECT_EQ(host->Players().size(), 1u);

  // Let in; one message to one player alone.
  auto bartek = Join(*host, "Bartek", "tajne");
  auto celina = Join(*host, "Celina", "tajne");
  QSignalSpy toBartek(bartek.get(), &TNetSession::MessageArrived);
  QSignalSpy toCelina(celina.get(), &TNetSession::MessageArrived);
  EXPECT_TRUE(host->SendToPlayer(bartek->LocalPlayerId(), Message(5, kNetSnapshotSize)));
  EXPECT_FALSE(host->SendToPlayer(99, Message(5)));
  EXPECT_FALSE(bartek->SendToPlayer(celina->LocalPlayerId(), Message(5)));  // clients cannot
  ASSERT_TRUE(host->SendToAll(Message(4)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return toBartek.size() == 2 && toCelina.size() == 1; }, kWait));
  EXPECT_EQ(toBartek[0][1].value<TWireBytes>(), Message(5, kNetSnapshotSize));
  EXPECT_EQ(toCelina[0][1].value<TWireBytes>(), Message(4));
}

TEST_F(NetSessionTest, FullSessionRefusesThe33rdPlayer) {
  auto host = OpenHost();
  std::vector<std::unique_ptr<TNetSession>> clients;
  for (int i = 2; i <= kMaxPlayers; ++i) clients.push_back(Join(*host, "P" + std::to_string(i)));
  EXPECT_EQ(host->Players().size(), 32u);
  TNetSession late;
  QSignalSpy failed(&late, &TNetSession::JoinFailed);
  late.OpenClient("127.0.0.1", host->ListeningPort(), "Late", "");
  ASSERT_TRUE(failed.wait(kWait));
  EXPECT_EQ(failed[0][0].value<TJoinFailure>(), TJoinFailure::Full);
}

TEST_F(NetSessionTest, HostDropsHostileConnections) {
  struct Case {
    const char* what;
    bool helloFirst;
    TWireBytes bytes;
  };
  const Case cases[] = {
      {"length 0", false, {0, 0, 0, 0}},
      {"too long", false, {0x01, 0x10, 0, 0, 6}},
      {"unknown type", false, {1, 0, 0, 0, 9}},
      {"data before hello", false, EncodeFrame(TFrameType::Data, Message(4))},
      {"short hello", false, EncodeFrame(TFrameType::Hello, TWireBytes(5, 0))},
      {"second hello", true, EncodeHello({kAppGuid, "X", ""})},
      {"welcome from a client", true, EncodeWelcome({2, "S", {{2, "X"}}})},
      {"message too short", true, EncodeFrame(TFrameType::Data, Message(4, 3))},
      {"message too long", true, EncodeFrame(TFrameType::Data, Message(4, 293))},
  };
  auto host = OpenHost();
  auto ala = Join(*host, "Ala");
  for (const Case& c : cases) {
    QSignalSpy left(host.get(), &TNetSession::PlayerLeft);
    RawPeer peer;
    peer.Connect(host->ListeningPort());
    if (c.helloFirst) {  // each under a name of its own: a gone name's key is asked for
      peer.Send(EncodeHello({kAppGuid, c.what, ""}));
      TFrame welcome;
      ASSERT_TRUE(peer.NextFrame(welcome)) << c.what;
      ASSERT_EQ(welcome.Type, TFrameType::Welcome) << c.what;
    }
    peer.Send(c.bytes);
    EXPECT_TRUE(peer.WaitClosed()) << c.what;
    if (c.helloFirst) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return left.count() == 1; }, kWait)) << c.what;
    }
  }
  EXPECT_EQ(host->Players(), (TPlayers{{1, "Host"}, {2, "Ala"}}));
  QSignalSpy atAla(ala.get(), &TNetSession::MessageArrived);
  host->SendToAll(Message(4));
  EXPECT_TRUE(atAla.wait(kWait));  // the session goes on
}

// A raw client let into `host` under `name`; returns once its welcome has come.
std::unique_ptr<RawPeer> RawJoin(const TNetSession& host, const std::string& name,
                                 int receiveBuffer = 0) {
  auto peer = std::make_unique<RawPeer>();
  if (receiveBuffer > 0) {
    EXPECT_TRUE(peer->socket->bind(QHostAddress::LocalHost, 0));
    peer->socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, receiveBuffer);
  }
  peer->Connect(host.ListeningPort());
  peer->Send(EncodeHello({kAppGuid, name, ""}));
  TFrame welcome;
  EXPECT_TRUE(peer->NextFrame(welcome));
  EXPECT_EQ(welcome.Type, TFrameType::Welcome);
  return peer;
}

// One client floods with messages nobody acts on, another never reads: the flooder is
// cut, nothing of it reaches the others, and the one who does not read stays.
TEST_F(NetSessionTest, AFloodingClientIsCutWithoutHurtingTheOthers) {
  auto host = OpenHost();
  auto ala = Join(*host, "Ala");
  auto mute = RawJoin(*host, "Cichy", 4096);
  auto flood = RawJoin(*host, "Zalew");
  QSignalSpy trouble(host.get(), &TNetSession::Trouble);
  QSignalSpy left(host.get(), &TNetSession::PlayerLeft);
  QSignalSpy atAla(ala.get(), &TNetSession::MessageArrived);

  const TWireBytes frame = EncodeFrame(TFrameType::Data, Message(1, 292));
  TWireBytes burst;
  for (int i = 0; i < 1000; ++i) burst.insert(burst.end(), frame.begin(), frame.end());
  flood->Send(burst);
  ASSERT_TRUE(left.wait(kWait));
  EXPECT_EQ(left[0][1].value<std::string>(), "Zalew");
  ASSERT_EQ(trouble.count(), 1);
  EXPECT_EQ(trouble[0][0].value<TSessionTrouble>(), TSessionTrouble::Flood);
  EXPECT_TRUE(flood->WaitClosed());

  const TWireBytes chat = EncodeNetText({TTextKind::ntChat, "dalej"});
  ASSERT_TRUE(host->SendToAll(chat));
  ASSERT_TRUE(atAla.wait(kWait));
  ASSERT_EQ(atAla.count(), 1);  // the host's line, and nothing of the flood
  EXPECT_EQ(atAla[0][1].value<TWireBytes>(), chat);
  EXPECT_EQ(host->Players(), (TPlayers{{1, "Host"}, {2, "Ala"}, {3, "Cichy"}}));
}

// The host sends more than a client reads: that link is dropped at the cap, and the
// session goes on for the one who reads.
TEST_F(NetSessionTest, ANonReadingClientIsDroppedAndTheQueueStaysBounded) {
  auto host = OpenHost();
  auto ala = Join(*host, "Ala");
  auto mute = RawJoin(*host, "Cichy", 4096);  // a small receive window: the host's queue fills
  QSignalSpy trouble(host.get(), &TNetSession::Trouble);
  QSignalSpy left(host.get(), &TNetSession::PlayerLeft);
  QSignalSpy atAla(ala.get(), &TNetSession::MessageArrived);

  std::int64_t most = 0, sent = 0;
  const std::int64_t guard = std::int64_t{256} << 20;  // only against a host that never drops it
  while (left.count() == 0 && sent < guard) {
    for (int i = 0; i < 16; ++i) host->SendToAll(Message(1, 292));
    sent += 16 * 292;
    QCoreApplication::processEvents();
    most = std::max(most, host->QueuedBytes());
  }
  ASSERT_EQ(left.count(), 1);
  EXPECT_EQ(left[0][1].value<std::string>(), "Cichy");
  ASSERT_EQ(trouble.count(), 1);
  EXPECT_EQ(trouble[0][0].value<TSessionTrouble>(), TSessionTrouble::SlowLink);
  EXPECT_LE(most, 2 * kMaxQueuedBytes);  // Ala's link and Cichy's, each at most the cap
  EXPECT_TRUE(atAla.count() > 0);
  EXPECT_EQ(host->Players(), (TPlayers{{1, "Host"}, {2, "Ala"}}));
  EXPECT_TRUE(ala->IsOpen());
}

// 32 silent connections from one address, then an honest player from another joins.
TEST_F(NetSessionTest, SilentLinksFromOneAddressCannotLockOthersOut) {
  auto host = OpenHost({60s, 5s, 15s});  // the waiting ones stay while we count
  std::vector<std::unique_ptr<QTcpSocket>> silent;
  for (int i = 0; i < 32; ++i) {
    auto& socket = silent.emplace_back(std::make_unique<QTcpSocket>());
    ASSERT_TRUE(socket->bind(QHostAddress("127.0.0.2")));
    socket->connectToHost(QHostAddress::LocalHost, host->ListeningPort());
    ASSERT_TRUE(socket->waitForConnected(kWait));
  }
  // Only a few of them are kept waiting for their HELLO; the rest are closed at once.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return std::count_if(silent.begin(), silent.end(), [](const auto& socket) {
             return socket->state() == QAbstractSocket::UnconnectedState;
           }) == 28;
  }, kWait));
  auto ala = Join(*host, "Ala");
  EXPECT_TRUE(ala->IsOpen());
  EXPECT_EQ(host->Players().size(), 2u);
}

// Control characters never reach a name or a chat line; a second "Ala" becomes
// "Ala (2)" and knows herself by it.
TEST_F(NetSessionTest, NamesAndChatAreMadePrintableAndTwinsToldApart) {
  auto host = OpenHost();
  auto ala = Join(*host, "Ala");
  QSignalSpy alaJoined(ala.get(), &TNetSession::PlayerJoined);
  QSignalSpy atAla(ala.get(), &TNetSession::MessageArrived);
  QSignalSpy atHost(host.get(), &TNetSession::MessageArrived);
  auto forger = RawJoin(*host, "Bartek\r\n*Ala opu\x9C" "ci\xB3" "a gr\xEA*\x7F");
  auto twin = Join(*host, "Ala");
  EXPECT_EQ(twin->LocalPlayerName(), "Ala (2)");
  const TPlayers all{{1, "Host"}, {2, "Ala"}, {3, "Bartek  *Ala opu\x9C" "ci\xB3" "a gr\xEA* "},
                     {4, "Ala (2)"}};
  EXPECT_EQ(host->Players(), all);
  ASSERT_TRUE(QTest::qWaitFor([&] { return alaJoined.count() == 2; }, kWait));
  EXPECT_EQ(ala->Players(), all);
  EXPECT_EQ(twin->Players(), all);

  forger->Send(EncodeFrame(TFrameType::Data, EncodeNetText({TTextKind::ntChat, "hej\r\n<Ala> poddaj\xEA si\xEA"})));
  ASSERT_TRUE(atAla.wait(kWait));
  const TNetText clean{TTextKind::ntChat, "hej  <Ala> poddaj\xEA si\xEA"};
  EXPECT_EQ(DecodeNetText(atAla[0][1].value<TWireBytes>()), clean);
  ASSERT_EQ(atHost.count(), 1);
  EXPECT_EQ(DecodeNetText(atHost[0][1].value<TWireBytes>()), clean);
}

// A player pasting lines at once: a burst passes, the rest is dropped, and the host
// is told once.
TEST_F(NetSessionTest, ChatFloodIsCutAtTheHost) {
  auto host = OpenHost();
  auto ala = Join(*host, "Ala");
  auto flood = RawJoin(*host, "Zalew");
  QSignalSpy trouble(host.get(), &TNetSession::Trouble);
  QSignalSpy atAla(ala.get(), &TNetSession::MessageArrived);
  TWireBytes burst;
  constexpr int kLines = TFrameGate::kBurst - 10;  // more would be a flood of frames
  for (int i = 0; i < kLines; ++i) {
    const TWireBytes frame =
        EncodeFrame(TFrameType::Data, EncodeNetText({TTextKind::ntChat, "linia " + std::to_string(i)}));
    burst.insert(burst.end(), frame.begin(), frame.end());
  }
  flood->Send(burst);
  ASSERT_TRUE(QTest::qWaitFor([&] { return trouble.count() > 0; }, kWait));
  const TWireBytes last = EncodeNetText({TTextKind::ntChat, "koniec"});  // after all that passed
  host->SendToAll(last);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return atAla.count() > 0 && atAla.back()[1].value<TWireBytes>() == last;
  }, kWait));
  EXPECT_GE(atAla.count() - 1, TChatGate::kBurst);
  EXPECT_LT(atAla.count() - 1, kLines);
  ASSERT_EQ(trouble.count(), 1);
  EXPECT_EQ(trouble[0][0].value<TSessionTrouble>(), TSessionTrouble::ChatFlood);
  EXPECT_EQ(trouble[0][1].value<std::string>(), "Zalew");
  EXPECT_EQ(host->Players().size(), 3u);  // cut lines, not the player
}

TEST_F(NetSessionTest, SilentConnectionsAreDropped) {
  auto host = OpenHost(kQuick);
  RawPeer mute;
  mute.Connect(host->ListeningPort());
  EXPECT_TRUE(mute.WaitClosed());  // no HELLO within the limit

  QSignalSpy left(host.get(), &TNetSession::PlayerLeft);
  RawPeer quiet;
  quiet.Connect(host->ListeningPort());
  quiet.Send(EncodeHello({kAppGuid, "Cichy", ""}));
  TFrame frame;
  ASSERT_TRUE(quiet.NextFrame(frame));
  EXPECT_EQ(frame.Type, TFrameType::Welcome);
  ASSERT_TRUE(quiet.NextFrame(frame));
  EXPECT_EQ(frame.Type, TFrameType::SeatKey);
  ASSERT_TRUE(quiet.NextFrame(frame));  // the host keeps pinging...
  EXPECT_EQ(frame.Type, TFrameType::Ping);
  ASSERT_TRUE(left.wait(kWait));  // ...but drops a peer that says nothing back
  EXPECT_EQ(left[0][1].value<std::string>(), "Cichy");
}

TEST_F(NetSessionTest, PingsKeepAQuietSessionAlive) {
  auto host = OpenHost(kQuick);
  auto ala = Join(*host, "Ala", "", kQuick);
  QSignalSpy left(host.get(), &TNetSession::PlayerLeft);
  QSignalSpy lost(ala.get(), &TNetSession::SessionLost);
  // Several silence limits pass with nothing but pings on the wire.
  QSignalSpy unused(ala.get(), &TNetSession::MessageArrived);
  EXPECT_FALSE(unused.wait(5 * 400));
  EXPECT_EQ(left.count(), 0);
  EXPECT_EQ(lost.count(), 0);
  EXPECT_TRUE(ala->IsOpen());
}

// A raw HELLO from `peer` under `name`; the first frame the host answers with.
TFrame RawHello(RawPeer& peer, const TNetSession& host, const THello& hello) {
  peer.Connect(host.ListeningPort());
  peer.Send(EncodeHello(hello));
  TFrame frame;
  EXPECT_TRUE(peer.NextFrame(frame));
  return frame;
}

// Frames come in order: once this message is in, so is everything sent before it.
void Drain(TNetSession& host, TNetSession& client) {
  QSignalSpy arrived(&client, &TNetSession::MessageArrived);
  ASSERT_TRUE(host.SendToPlayer(client.LocalPlayerId(), Message(7)));
  ASSERT_TRUE(arrived.wait(kWait));
}

void Leave(TNetSession& host, TNetSession& client) {
  QSignalSpy left(&host, &TNetSession::PlayerLeft);
  client.Close();
  ASSERT_TRUE(left.wait(kWait));
}

std::optional<TJoinFailure> Rejoin(TNetSession& client, const TNetSession& host, const std::string& name,
                                   const std::string& password) {
  QSignalSpy opened(&client, &TNetSession::Opened);
  QSignalSpy failed(&client, &TNetSession::JoinFailed);
  client.OpenClient("127.0.0.1", host.ListeningPort(), name, password);
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened.count() + failed.count() > 0; }, kWait)) << name;
  if (failed.isEmpty()) return std::nullopt;
  return failed[0][0].value<TJoinFailure>();
}

// A newcomer is given a key of its own right after the welcome; one that comes back
// with it is let in and given none.
TEST_F(NetSessionTest, ANewcomerIsGivenAKeyAndComesBackWithIt) {
  auto host = OpenHost();
  RawPeer ala, bob;
  ASSERT_EQ(RawHello(ala, *host, {kAppGuid, "Ala", ""}).Type, TFrameType::Welcome);
  ASSERT_EQ(RawHello(bob, *host, {kAppGuid, "Bob", ""}).Type, TFrameType::Welcome);
  TFrame frame;
  ASSERT_TRUE(ala.NextFrame(frame));
  ASSERT_EQ(frame.Type, TFrameType::SeatKey);
  const auto alaKey = DecodeSeatKey(frame.Payload);
  ASSERT_TRUE(bob.NextFrame(frame));
  const auto bobKey = DecodeSeatKey(frame.Payload);
  ASSERT_TRUE(alaKey && bobKey);
  EXPECT_NE(*alaKey, *bobKey);
  EXPECT_NE(*alaKey, TSeatKey{});

  QSignalSpy left(host.get(), &TNetSession::PlayerLeft);
  ala.socket->disconnectFromHost();
  ASSERT_TRUE(left.wait(kWait));
  RawPeer back;
  ASSERT_EQ(RawHello(back, *host, {kAppGuid, "Ala", "", 0, alaKey}).Type, TFrameType::Welcome);
  ASSERT_TRUE(host->SendToAll(Message(4)));
  ASSERT_TRUE(back.NextFrame(frame));
  EXPECT_EQ(frame.Type, TFrameType::Data);  // no second key
  EXPECT_EQ(host->Players(), (TPlayers{{1, "Host"}, {3, "Bob"}, {4, "Ala"}}));
}

// Only the key a name was given brings it back, however right the password: somebody
// else is refused and the host told. Once the host allows it, the next join under the
// name comes in with a new key, and the old one is worth nothing.
TEST_F(NetSessionTest, OnlyTheKeyANameWasGivenBringsItBack) {
  auto host = OpenHost({}, "tajne");
  QSignalSpy missing(host.get(), &TNetSession::KeyMissing);
  auto ala = Join(*host, "Ala", "tajne");
  Drain(*host, *ala);
  Leave(*host, *ala);
  EXPECT_EQ(Rejoin(*ala, *host, "Ala", "tajne"), std::nullopt);  // the same program
  EXPECT_EQ(ala->LocalPlayerName(), "Ala");
  Leave(*host, *ala);

  const struct {
    const char* What;
    const char* Password;
    std::optional<TSeatKey> Key;
    TRefusal Refusal;
  } strangers[] = {
      {"no key", "tajne", std::nullopt, TRefusal::WrongKey},
      {"a made-up key", "tajne", TSeatKey{1, 2, 3}, TRefusal::WrongKey},
      {"no key, no password", "", std::nullopt, TRefusal::WrongPassword},
  };
  for (const auto& c : strangers) {
    RawPeer stranger;
    const TFrame answer = RawHello(stranger, *host, {kAppGuid, "Ala", c.Password, 0, c.Key});
    ASSERT_EQ(answer.Type, TFrameType::Refused) << c.What;
    EXPECT_EQ(DecodeRefused(answer.Payload), c.Refusal) << c.What;
  }
  TNetSession stranger;
  EXPECT_EQ(Rejoin(stranger, *host, "Ala", "tajne"), TJoinFailure::WrongKey);
  ASSERT_EQ(missing.count(), 3);  // not for the wrong password
  for (const auto& told : missing) EXPECT_EQ(told[0].value<std::string>(), "Ala");
  EXPECT_EQ(host->Players().size(), 1u);

  host->AllowNewKey("Ala");
  ASSERT_EQ(Rejoin(stranger, *host, "Ala", "tajne"), std::nullopt);
  EXPECT_EQ(stranger.LocalPlayerName(), "Ala");
  Drain(*host, stranger);
  Leave(*host, stranger);
  EXPECT_EQ(Rejoin(*ala, *host, "Ala", "tajne"), TJoinFailure::WrongKey);
  EXPECT_EQ(Rejoin(stranger, *host, "Ala", "tajne"), std::nullopt);
  EXPECT_EQ(missing.count(), 4);
}

// A key is kept for the place it was given at: the same object joining another host
// offers it nothing, and that host's newcomer gets in.
TEST_F(NetSessionTest, AKeyIsKeptForTheHostThatGaveIt) {
  auto first = OpenHost();
  auto second = OpenHost();
  auto ala = Join(*first, "Ala");
  Drain(*first, *ala);
  QSignalSpy leftFirst(first.get(), &TNetSession::PlayerLeft);
  EXPECT_EQ(Rejoin(*ala, *second, "Ala", ""), std::nullopt);
  Drain(*second, *ala);
  ASSERT_TRUE(leftFirst.count() > 0 || leftFirst.wait(kWait));
  Leave(*second, *ala);
  for (TNetSession* host : {first.get(), second.get()}) {
    EXPECT_EQ(Rejoin(*ala, *host, "Ala", ""), std::nullopt);
    EXPECT_EQ(ala->LocalPlayerName(), "Ala");  // the name's own seat, not a twin's
    Leave(*host, *ala);
  }
}

// A fake host made of a bare server, to play a broken or hostile one.
class FakeHost {
 public:
  FakeHost() { EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0)); }
  // Accepts the client and reads its HELLO.
  RawPeer& Accept() {
    EXPECT_TRUE(server.waitForNewConnection(kWait));
    peer.emplace(server.nextPendingConnection());
    TFrame hello;
    EXPECT_TRUE(peer->NextFrame(hello));
    EXPECT_EQ(hello.Type, TFrameType::Hello);
    return *peer;
  }
  QTcpServer server;
  std::optional<RawPeer> peer;
};

TEST_F(NetSessionTest, JoinFailures) {
  struct Case {
    const char* what;
    TWireBytes answer;  // empty: the fake host says nothing
    TJoinFailure failure;
  };
  const Case cases[] = {
      {"refused, full", EncodeRefused(TRefusal::Full), TJoinFailure::Full},
      {"refused, bad reason", EncodeFrame(TFrameType::Refused, TWireBytes{9}), TJoinFailure::Broken},
      {"garbage", {0, 0, 0, 0}, TJoinFailure::Broken},
      {"ping only", EncodeFrame(TFrameType::Ping, {}), TJoinFailure::NoAnswer},
      {"welcome without us", EncodeWelcome({5, "S", {{1, "H"}}}), TJoinFailure::Broken},
      {"silence", {}, TJoinFailure::NoAnswer},
  };
  for (const Case& c : cases) {
    FakeHost fake;
    TNetSession client(TSessionTimers{200ms, 5000ms, 500ms});
    QSignalSpy failed(&client, &TNetSession::JoinFailed);
    client.OpenClient("127.0.0.1", fake.server.serverPort(), "Ala", "");
    fake.Accept().Send(c.answer);
    ASSERT_TRUE(failed.wait(kWait)) << c.what;
    EXPECT_EQ(failed[0][0].value<TJoinFailure>(), c.failure) << c.what;
    EXPECT_FALSE(client.IsOpen());
  }

  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const std::uint16_t port = closed.serverPort();
  closed.close();
  TNetSession client;
  QSignalSpy failed(&client, &TNetSession::JoinFailed);
  client.OpenClient("127.0.0.1", port, "Ala", "");
  ASSERT_TRUE(failed.wait(kWait));
  EXPECT_EQ(failed[0][0].value<TJoinFailure>(), TJoinFailure::NoConnection);
}

TEST_F(NetSessionTest, HostileHostEndsTheSession) {
  struct Case {
    const char* what;
    TWireBytes bytes;
  };
  const Case cases[] = {
      {"unknown type", {1, 0, 0, 0, 8}},
      {"second welcome", EncodeWelcome({2, "S", {{2, "Ala"}}})},
      {"short data", EncodeFrame(TFrameType::Data, TWireBytes{1, 0, 0, 0, 4})},
      {"bad joined", EncodeFrame(TFrameType::Joined, TWireBytes{1})},
  };
  for (const Case& c : cases) {
    FakeHost fake;
    TNetSession client;
    QSignalSpy opened(&client, &TNetSession::Opened);
    QSignalSpy lost(&client, &TNetSession::SessionLost);
    QSignalSpy arrived(&client, &TNetSession::MessageArrived);
    client.OpenClient("127.0.0.1", fake.server.serverPort(), "Ala", "");
    RawPeer& host = fake.Accept();
    host.Send(EncodeWelcome({2, "S", {{1, "H"}, {2, "Ala"}}}));
    ASSERT_TRUE(opened.wait(kWait)) << c.what;
    // A message stamped with an unknown sender is dropped, not delivered.
    host.Send(EncodeHostData(9, Message(4)));
    host.Send(c.bytes);
    ASSERT_TRUE(lost.wait(kWait)) << c.what;
    EXPECT_EQ(arrived.count(), 0) << c.what;
    EXPECT_FALSE(client.IsOpen());
  }
}

// A forged host announcing players without end: the client keeps at most 32 and
// leaves at the first one past them, having handled no more frames than that.
TEST_F(NetSessionTest, ClientLeavesAHostAnnouncingTooManyPlayers) {
  FakeHost fake;
  TNetSession client;
  QSignalSpy opened(&client, &TNetSession::Opened);
  QSignalSpy joined(&client, &TNetSession::PlayerJoined);
  QSignalSpy trouble(&client, &TNetSession::Trouble);
  QSignalSpy lost(&client, &TNetSession::SessionLost);
  client.OpenClient("127.0.0.1", fake.server.serverPort(), "Ala", "");
  RawPeer& host = fake.Accept();
  TWireBytes flood = EncodeWelcome({2, "S", {{1, "H"}, {2, "Ala"}}});
  for (int id = 3; id < 100003; ++id) {
    const TWireBytes frame = EncodeJoined({id, "P\r\n" + std::to_string(id)});
    flood.insert(flood.end(), frame.begin(), frame.end());
  }
  host.Send(flood);
  ASSERT_TRUE(lost.wait(kWait));
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(joined.count(), 1 + 30);  // oneself, then up to 32 players in all
  ASSERT_EQ(trouble.count(), 1);
  EXPECT_EQ(trouble[0][0].value<TSessionTrouble>(), TSessionTrouble::TooManyPlayers);
  EXPECT_EQ(joined[1][1].value<std::string>(), "P  3");
  EXPECT_FALSE(client.IsOpen());
}

TEST_F(NetSessionTest, SilentHostIsLost) {
  FakeHost fake;
  TNetSession client(kQuick);
  QSignalSpy lost(&client, &TNetSession::SessionLost);
  client.OpenClient("127.0.0.1", fake.server.serverPort(), "Ala", "");
  fake.Accept().Send(EncodeWelcome({2, "S", {{1, "H"}, {2, "Ala"}}}));
  ASSERT_TRUE(lost.wait(kWait));
}

}  // namespace
}  // namespace kem
