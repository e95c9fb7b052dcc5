// The TLS door: a certificate and key read from PEM files or refused with the reason,
// connections over it carrying frames as plain ones do (a burst, a frame just before
// the close, a reader too slow), and a plain client on it dropped without harm.
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

#include "net/peer_link.h"
#include "net/tls_listener.h"
#include "tls_fixture.h"

namespace kem {
namespace {

constexpr int kWait = 10000;  // ms; only a guard against hanging

using test::TCertificateMaker;

class TlsListenerTest : public testing::Test {
 protected:
  // Opens `socket` to `listener`: over TLS, trusting anything, when it is a QSslSocket.
  static void Open(QTcpSocket& socket, const TTlsListener& listener) {
    auto* ssl = qobject_cast<QSslSocket*>(&socket);
    if (ssl) {
      ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
      ssl->connectToHostEncrypted("127.0.0.1", listener.serverPort());
    } else {
      socket.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return ssl ? ssl->isEncrypted() : socket.state() == QAbstractSocket::ConnectedState; }, kWait));
  }
  // The listener's side of the connection opened last.
  TPeerLink* Accept(TTlsListener& listener) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return listener.hasPendingConnections(); }, kWait));
    return new TPeerLink(listener.nextPendingConnection(), {}, &owner);
  }
  // A link through `socket` to `listener`, and the link on the listener's side.
  struct TPair {
    TPeerLink* Client = nullptr;
    TPeerLink* Server = nullptr;
  };
  TPair Connect(TTlsListener& listener, QTcpSocket* socket) {
    TPair pair{new TPeerLink(socket, {}, &owner), nullptr};
    Open(*socket, listener);
    pair.Server = Accept(listener);
    return pair;
  }

  TCertificateMaker maker;
  QObject owner;
};

TEST_F(TlsListenerTest, AnIdentityThatCannotBeUsedIsRefusedWithTheReason) {
  maker.Make("a");
  maker.Make("b");
  std::ofstream(maker.File("tekst.pem").toStdString()) << "to nie jest PEM\n";
  const struct {
    const char* Certificate;
    const char* Key;
    const char* Reason;
    const char* Named;  // the file the reason names
  } cases[] = {
      {"brak.crt", "a.key", "Nie mo\xBFna odczyta\xE6 pliku certyfikatu ", "brak.crt"},
      {"tekst.pem", "a.key", "Brak certyfikatu PEM w pliku ", "tekst.pem"},
      {"a.key", "a.key", "Brak certyfikatu PEM w pliku ", "a.key"},
      {"a.crt", "brak.key", "Nie mo\xBFna odczyta\xE6 pliku klucza ", "brak.key"},
      {"a.crt", "a.crt", "Brak niezaszyfrowanego klucza prywatnego PEM w pliku ", "a.crt"},
      {"a.crt", "b.key", "Klucz prywatny nie pasuje do certyfikatu: ", "b.key"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadTlsIdentity(maker.File(c.Certificate), maker.File(c.Key), error)) << c.Reason;
    EXPECT_EQ(error, c.Reason + maker.File(c.Named).toStdString());
  }
  std::string error;
  const auto identity = LoadTlsIdentity(maker.File("b.crt"), maker.File("b.key"), error);
  ASSERT_TRUE(identity) << error;
  EXPECT_EQ(identity->Chain.size(), 1);
}

TEST_F(TlsListenerTest, WithoutAnIdentityTheDoorIsPlainTcp) {
  TTlsListener listener;
  ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
  EXPECT_FALSE(listener.IsEncrypted());
  const TPair pair = Connect(listener, new QTcpSocket);
  EXPECT_EQ(qobject_cast<QSslSocket*>(&pair.Server->Socket()), nullptr);
  QSignalSpy arrived(pair.Server, &TPeerLink::FrameArrived);
  pair.Client->Send(EncodeTablesAsk());
  ASSERT_TRUE(arrived.wait(kWait));
  EXPECT_EQ(arrived[0][1].value<TFrame>().Type, TFrameType::TablesAsk);
}

// More than the read buffer and the slow-reader pause at once, in both directions,
// every frame whole and in order.
TEST_F(TlsListenerTest, FramesCrossATlsLinkAsTheyCrossAPlainOne) {
  TTlsListener listener;
  listener.SetIdentity(maker.Make("a"));
  ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
  EXPECT_TRUE(listener.IsEncrypted());
  const TPair pair = Connect(listener, new QSslSocket);
  ASSERT_NE(qobject_cast<QSslSocket*>(&pair.Server->Socket()), nullptr);

  constexpr int kFrames = 600;  // about 176 KB each way
  for (TPeerLink* from : {pair.Client, pair.Server}) {
    TPeerLink* to = from == pair.Client ? pair.Server : pair.Client;
    std::vector<std::uint8_t> seen;
    QObject::connect(to, &TPeerLink::FrameArrived, &owner, [&seen](TPeerLink*, const TFrame& frame) {
      if (frame.Type == TFrameType::Data) seen.push_back(frame.Payload.front());
    });
    // Sent as the queue drains, as a session does.
    for (int i = 0; i < kFrames; ++i) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return from->QueuedBytes() < kMaxQueuedBytes / 4; }, kWait));
      from->Send(EncodeFrame(TFrameType::Data, TWireBytes(292, static_cast<std::uint8_t>(i))));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == kFrames; }, kWait)) << seen.size();
    for (int i = 0; i < kFrames; ++i) ASSERT_EQ(seen[i], static_cast<std::uint8_t>(i));
    QObject::disconnect(to, &TPeerLink::FrameArrived, &owner, nullptr);
  }
}

// A host that answers and closes at once (a refusal, a list of tables): the answer is
// handed out before the close, though TLS brings both in one read.
TEST_F(TlsListenerTest, AFrameJustBeforeTheCloseArrivesFirst) {
  const TTlsIdentity identity = maker.Make("a");
  for (const bool encrypted : {false, true}) {
    TTlsListener listener;
    if (encrypted) listener.SetIdentity(identity);
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    QTcpSocket* socket = encrypted ? new QSslSocket : new QTcpSocket;
    auto* client = new TPeerLink(socket, {}, &owner);
    Open(*socket, listener);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.hasPendingConnections(); }, kWait));
    QTcpSocket* host = listener.nextPendingConnection();
    auto* ssl = qobject_cast<QSslSocket*>(host);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ssl || ssl->isEncrypted(); }, kWait));
    QSignalSpy arrived(client, &TPeerLink::FrameArrived);
    QSignalSpy dropped(client, &TPeerLink::Dropped);
    const TWireBytes refusal = EncodeRefused(TRefusal::Full);
    host->write(reinterpret_cast<const char*>(refusal.data()), static_cast<qint64>(refusal.size()));
    host->disconnectFromHost();
    ASSERT_TRUE(dropped.wait(kWait)) << encrypted;
    ASSERT_EQ(arrived.count(), 1) << encrypted;
    EXPECT_EQ(arrived[0][1].value<TFrame>().Type, TFrameType::Refused);
    EXPECT_EQ(dropped[0][1].value<TDropReason>(), TDropReason::Closed);
  }
}

// A client that never reads: what waits for it, encrypted or not yet, stays bounded,
// and the link is dropped as slow.
TEST_F(TlsListenerTest, ATlsReaderThatDoesNotReadIsDroppedAsSlow) {
  TTlsListener listener;
  listener.SetIdentity(maker.Make("a"));
  ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
  QSslSocket mute;
  mute.setReadBufferSize(4096);
  Open(mute, listener);
  const QPointer<TPeerLink> server(Accept(listener));
  QSignalSpy dropped(server.data(), &TPeerLink::Dropped);
  std::int64_t most = 0, sent = 0;
  const std::int64_t guard = std::int64_t{64} << 20;  // only against a link never dropped
  for (int i = 0; dropped.isEmpty() && server && sent < guard; ++i) {
    server->Send(EncodeFrame(TFrameType::Data, TWireBytes(292, 1)));
    sent += 297;
    most = std::max(most, server->QueuedBytes());
    if (i % 64 == 0) QCoreApplication::processEvents();
  }
  ASSERT_TRUE(dropped.count() == 1 || dropped.wait(kWait));
  EXPECT_EQ(dropped[0][1].value<TDropReason>(), TDropReason::Slow);
  EXPECT_LE(most, kMaxQueuedBytes);
}

TEST_F(TlsListenerTest, APlainClientOnATlsDoorIsDroppedAndTheDoorGoesOn) {
  TTlsListener listener;
  listener.SetIdentity(maker.Make("a"));
  ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
  const TPair pair = Connect(listener, new QTcpSocket);
  QSignalSpy serverDropped(pair.Server, &TPeerLink::Dropped);
  QSignalSpy serverFrames(pair.Server, &TPeerLink::FrameArrived);
  QSignalSpy clientDropped(pair.Client, &TPeerLink::Dropped);
  pair.Client->Send(EncodeHello({kAppGuid, "Ala", ""}));
  ASSERT_TRUE(serverDropped.wait(kWait));
  EXPECT_TRUE(clientDropped.count() == 1 || clientDropped.wait(kWait));
  EXPECT_EQ(serverFrames.count(), 0);

  const TPair next = Connect(listener, new QSslSocket);
  QSignalSpy arrived(next.Server, &TPeerLink::FrameArrived);
  next.Client->Send(EncodeTablesAsk());
  ASSERT_TRUE(arrived.wait(kWait));
}

}  // namespace
}  // namespace kem
