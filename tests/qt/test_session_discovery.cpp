// Finding hosts over UDP on 127.0.0.1: a host answers while its session is open and
// tells no secret; its answers to one sender are limited; a searcher lists only whole
// answers to the nonce it sent an address alone, each host once, names made printable.
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include "net/net_session.h"
#include "net/session_discovery.h"

namespace kem {
namespace {

constexpr int kWait = 10000;  // ms; only a guard against hanging
const QHostAddress kLoopback(QHostAddress::LocalHost);

QByteArray Datagram(const TWireBytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

std::span<const std::uint8_t> Bytes(const QByteArray& data) {
  return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

// A UDP socket on 127.0.0.1 that asks and collects what comes back.
struct TProbe {
  TProbe() { EXPECT_TRUE(socket.bind(kLoopback, 0)); }
  void Ask(std::uint16_t port, std::uint32_t nonce) {
    socket.writeDatagram(Datagram(EncodeDiscoveryQuery({nonce})), kLoopback, port);
  }
  QNetworkDatagram Next() {
    if (!socket.hasPendingDatagrams()) QSignalSpy(&socket, &QUdpSocket::readyRead).wait(kWait);
    return socket.receiveDatagram();
  }
  QUdpSocket socket;
};

TEST(SessionDiscovery, AnOpenHostAnswersOnItsPortWithNoSecret) {
  TNetSession host;
  ASSERT_TRUE(host.OpenHost("Wiecz\xF3r", "Ala", 0, "sezam"));
  TProbe probe;
  probe.Ask(host.ListeningPort(), 0xC0FFEE);
  const QNetworkDatagram reply = probe.Next();
  EXPECT_EQ(reply.senderPort(), host.ListeningPort());
  const auto answer = DecodeDiscoveryAnswer(Bytes(reply.data()));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->Nonce, 0xC0FFEEu);
  EXPECT_EQ(answer->SessionName, "Wiecz\xF3r");
  EXPECT_EQ(answer->PlayerCount, 1);
  EXPECT_TRUE(answer->PasswordNeeded);
  EXPECT_FALSE(reply.data().contains("sezam"));
  EXPECT_FALSE(reply.data().contains("Ala"));
  EXPECT_LE(reply.data().size(), static_cast<qsizetype>(kQuerySize));

  // Closed, the host lets the port go: nothing answers there any more.
  const std::uint16_t port = host.ListeningPort();
  host.Close();
  QUdpSocket after;
  EXPECT_TRUE(after.bind(QHostAddress::AnyIPv4, port));
}

TEST(SessionDiscovery, AFloodOfQueriesGetsABurstOfAnswersAndNoMore) {
  TNetSession host;
  ASSERT_TRUE(host.OpenHost("Kem", "Ala", 0, ""));
  QUdpSocket free;
  ASSERT_TRUE(free.bind(kLoopback, 0));
  const std::uint16_t port = free.localPort();
  free.close();
  TDiscoveryAnswerer answerer(host, QHostAddress::Any, port, nullptr);
  ASSERT_TRUE(answerer.Listening());
  const auto frozen = TRateGate::TClock::now();
  answerer.Now = [frozen] { return frozen; };  // no time passes: nothing refills

  TProbe probe;
  const int queries = 3 * TDiscoveryAnswerer::kBurst;
  for (int i = 0; i < queries; ++i) probe.Ask(port, static_cast<std::uint32_t>(i));
  ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.Answered() + answerer.Refused() == queries; }, kWait));
  EXPECT_EQ(answerer.Answered(), TDiscoveryAnswerer::kBurst);
}

TEST(SessionDiscovery, AHostOnOneInterfaceAnswersOnlyItsNetwork) {
  TNetSession host;
  ASSERT_TRUE(host.OpenHost("Kem", "Ala", 0, ""));
  struct Case {
    const char* listen;
    bool answered;
  };
  // 192.0.2.1 (a documentation address) is on no interface: only itself could ask.
  for (const Case c : {Case{"127.0.0.1", true}, Case{"192.0.2.1", false}}) {
    SCOPED_TRACE(c.listen);
    QUdpSocket free;
    ASSERT_TRUE(free.bind(kLoopback, 0));
    const std::uint16_t port = free.localPort();
    free.close();
    TDiscoveryAnswerer answerer(host, QHostAddress(c.listen), port, nullptr);
    TProbe probe;
    probe.Ask(port, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.Answered() + answerer.Refused() == 1; }, kWait));
    EXPECT_EQ(answerer.Answered(), c.answered ? 1 : 0);
  }
}

// A searcher and a forged host on 127.0.0.1 that answers each query with `answers`.
class FinderTest : public testing::Test {
 protected:
  FinderTest() { EXPECT_TRUE(fake.bind(kLoopback, 0)); }

  // The query the finder sent, as the forged host received it.
  std::pair<TDiscoveryQuery, QNetworkDatagram> Search() {
    finder.Search(fake.localPort(), {kLoopback});
    return Next();
  }

  // The next query the forged host received.
  std::pair<TDiscoveryQuery, QNetworkDatagram> Next() {
    if (!fake.hasPendingDatagrams()) QSignalSpy(&fake, &QUdpSocket::readyRead).wait(kWait);
    const QNetworkDatagram datagram = fake.receiveDatagram();
    const auto query = DecodeDiscoveryQuery(Bytes(datagram.data()));
    EXPECT_TRUE(query);
    return {query.value_or(TDiscoveryQuery{}), datagram};
  }

  void Reply(const QNetworkDatagram& to, const TWireBytes& bytes, QUdpSocket* from = nullptr) {
    (from ? from : &fake)->writeDatagram(Datagram(bytes), to.senderAddress(), static_cast<quint16>(to.senderPort()));
  }

  QUdpSocket fake;
  THostFinder finder;
};

// Forty forged answers to the search (which everyone on the network sees) get the
// address asked back once, with a nonce of its own, and list nothing; only a whole
// answer to that nonce, from the port asked, lists the address, its name printable.
TEST_F(FinderTest, AnAddressIsListedOnlyOnceItAnswersItsOwnNonce) {
  const auto [old, first] = Search();
  const auto [query, asked] = Search();  // the first search is over
  const auto answer = [](std::uint32_t nonce, std::uint32_t token, std::string name) {
    return EncodeDiscoveryAnswer({nonce, token, 2, false, std::move(name)});
  };
  for (std::uint32_t token = 1; token <= 40; ++token) Reply(asked, answer(query.Nonce, token, "fa\xB3szywa"));
  const auto [own, back] = Next();
  EXPECT_NE(own.Nonce, query.Nonce);
  EXPECT_EQ(back.senderPort(), asked.senderPort());

  QUdpSocket elsewhere;
  ASSERT_TRUE(elsewhere.bind(kLoopback, 0));
  Reply(back, answer(old.Nonce, 9, "stara"));  // a stale query's
  Reply(back, answer(own.Nonce, 8, "z innego portu"), &elsewhere);
  TWireBytes tooLong = answer(own.Nonce, 7, "dluga");
  tooLong.resize(kMaxAnswerSize + 1);
  Reply(back, tooLong);
  Reply(back, EncodeDiscoveryAnswer({own.Nonce, 6, 65535, false, "tlum"}));
  Reply(back, answer(own.Nonce, 1, "Z\xB3" "a\r\nnazwa\x01"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return finder.Hosts().size() == 1; }, kWait));
  EXPECT_EQ(finder.Hosts()[0].Answer.SessionName, "Z\xB3" "a  nazwa ");
  EXPECT_EQ(finder.Hosts()[0].Address, kLoopback);
  EXPECT_EQ(finder.Hosts()[0].Port, fake.localPort());
  EXPECT_EQ(finder.Hosts()[0].Answer.PlayerCount, 2);
  EXPECT_FALSE(fake.hasPendingDatagrams());  // the forty were asked back once

  Search();
  EXPECT_TRUE(finder.Hosts().empty());  // a new search starts afresh
}

TEST(SessionDiscovery, AnOpenHostIsListedAfterItAnswersItsOwnNonce) {
  TNetSession host;
  ASSERT_TRUE(host.OpenHost("Wiecz\xF3r", "Ala", 0, "sezam"));
  THostFinder finder;
  finder.Search(host.ListeningPort(), {kLoopback});
  ASSERT_TRUE(QTest::qWaitFor([&] { return finder.Hosts().size() == 1; }, kWait));
  EXPECT_EQ(finder.Hosts()[0].Answer.SessionName, "Wiecz\xF3r");
  EXPECT_EQ(finder.Hosts()[0].Answer.PlayerCount, 1);
  EXPECT_TRUE(finder.Hosts()[0].Answer.PasswordNeeded);
  EXPECT_EQ(finder.Hosts()[0].Port, host.ListeningPort());
}

}  // namespace
}  // namespace kem
