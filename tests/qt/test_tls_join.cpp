// Joining over TLS: the certificate first seen is pinned, the same one is taken
// silently, another is refused with both digests until the user accepts it; an
// expired one is refused pinned or not, one a trusted authority vouches for is taken
// without a pin; a plain host and a TLS door that meet the other kind fail cleanly.
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>
#include <gtest/gtest.h>

#include "net/net_session.h"
#include "tls_fixture.h"

namespace kem {
namespace {

using namespace std::chrono_literals;
using test::Digest;
using test::TCertificateMaker;
using test::TFakeHost;

constexpr int kWait = 10000;  // ms; only a guard against hanging

class TlsJoinTest : public testing::Test {
 protected:
  TlsJoinTest() { client.Pins.SetFile(maker.File("certyfikaty.txt").toStdString()); }

  // Joins the host on `port` over TLS (or not); the failure, or none when it opened.
  std::optional<TJoinFailure> Join(std::uint16_t port, bool encrypted = true) {
    QSignalSpy opened(&client, &TNetSession::Opened);
    QSignalSpy failed(&client, &TNetSession::JoinFailed);
    client.OpenClient({"127.0.0.1", port, 0, encrypted}, "Ala", "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty() || !failed.isEmpty(); }, kWait));
    const bool wasOpen = client.IsOpen();
    client.Close();
    if (wasOpen) return std::nullopt;
    return failed.isEmpty() ? TJoinFailure::NoAnswer : failed[0][0].value<TJoinFailure>();
  }
  QByteArray Pinned(std::uint16_t port) const {
    TCertificatePins file;  // what another run reads back
    file.SetFile(maker.File("certyfikaty.txt").toStdString());
    return file.Find("127.0.0.1", port);
  }

  TCertificateMaker maker;
  TNetSession client;
};

TEST_F(TlsJoinTest, TheFirstCertificateIsPinnedAndAChangedOneRefusedUntilAccepted) {
  const TTlsIdentity first = maker.Make("a");
  TFakeHost host(first);
  EXPECT_EQ(Join(host.Port()), std::nullopt);
  ASSERT_EQ(host.Hellos.size(), 1u);
  EXPECT_EQ(host.Hellos[0].Name, "Ala");
  EXPECT_EQ(Pinned(host.Port()), Digest(first));

  EXPECT_EQ(Join(host.Port()), std::nullopt);  // the same certificate: nothing asked
  EXPECT_EQ(host.Hellos.size(), 2u);

  const TTlsIdentity second = maker.Make("b");
  host.Listener.SetIdentity(second);
  EXPECT_EQ(Join(host.Port()), TJoinFailure::CertificateChanged);
  EXPECT_EQ(Join(host.Port()), TJoinFailure::CertificateChanged);  // until the user says so
  EXPECT_EQ(host.Hellos.size(), 2u);  // nothing went to it
  const TCertificateChange& change = client.CertificateChange();
  EXPECT_EQ(change.Host, "127.0.0.1");
  EXPECT_EQ(change.Port, host.Port());
  EXPECT_EQ(change.Pinned, Digest(first));
  EXPECT_EQ(change.Shown, Digest(second));
  EXPECT_EQ(Pinned(host.Port()), Digest(first));
  EXPECT_EQ(Fingerprint(change.Shown).size(), 32 * 3 - 1);

  client.Pins.Remember(change.Host, change.Port, change.Shown);
  EXPECT_EQ(Join(host.Port()), std::nullopt);
  EXPECT_EQ(host.Hellos.size(), 3u);
  EXPECT_EQ(Pinned(host.Port()), Digest(second));
}

TEST_F(TlsJoinTest, AnExpiredCertificateIsRefusedPinnedOrNot) {
  const TTlsIdentity old = maker.MakeExpired("stary");
  TFakeHost host(old);
  EXPECT_EQ(Join(host.Port()), TJoinFailure::CertificateInvalid);
  EXPECT_TRUE(Pinned(host.Port()).isEmpty());
  client.Pins.Remember("127.0.0.1", host.Port(), Digest(old));
  EXPECT_EQ(Join(host.Port()), TJoinFailure::CertificateInvalid);
  EXPECT_TRUE(host.Hellos.empty());
}

// A certificate for 127.0.0.1 from an authority the system trusts.
TEST_F(TlsJoinTest, ACertificateATrustedAuthorityVouchesForNeedsNoPin) {
  const TTlsIdentity vouched = maker.Make("a", {"-addext", "subjectAltName=IP:127.0.0.1"});
  const QSslConfiguration system = QSslConfiguration::defaultConfiguration();
  QSslConfiguration trusting = system;
  trusting.addCaCertificate(vouched.Chain.front());
  QSslConfiguration::setDefaultConfiguration(trusting);
  TFakeHost host(vouched);
  const auto failure = Join(host.Port());
  QSslConfiguration::setDefaultConfiguration(system);
  EXPECT_EQ(failure, std::nullopt);
  EXPECT_TRUE(Pinned(host.Port()).isEmpty());
}

TEST_F(TlsJoinTest, APlainHostAndATlsDoorMeetingTheOtherKindFailCleanly) {
  TNetSession plain;
  ASSERT_TRUE(plain.OpenHost("Gra", "Host", 0, ""));
  EXPECT_EQ(Join(plain.ListeningPort()), TJoinFailure::NoEncryption);
  EXPECT_EQ(plain.Players().size(), 1u);
  EXPECT_TRUE(Pinned(plain.ListeningPort()).isEmpty());

  TFakeHost tls(maker.Make("a"));
  EXPECT_EQ(Join(tls.Port(), false), TJoinFailure::Broken);
  EXPECT_TRUE(tls.Hellos.empty());
  EXPECT_EQ(Join(tls.Port()), std::nullopt);  // the door goes on
  EXPECT_EQ(tls.Hellos.size(), 1u);
}

TEST_F(TlsJoinTest, SilenceNonsenseOrNobodyWhereTheHandshakeShouldBe) {
  QTcpServer talker;  // answers in another tongue
  ASSERT_TRUE(talker.listen(QHostAddress::LocalHost, 0));
  QObject::connect(&talker, &QTcpServer::newConnection, [&] {
    talker.nextPendingConnection()->write("HTTP/1.0 400 Bad Request\r\n\r\n");
  });
  EXPECT_EQ(Join(talker.serverPort()), TJoinFailure::NoEncryption);

  TNetSession quick(TSessionTimers{200ms, 50ms, 400ms});
  QTcpServer silent;  // takes the connection and never answers
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  QSignalSpy failed(&quick, &TNetSession::JoinFailed);
  quick.OpenClient({"127.0.0.1", silent.serverPort(), 0, true}, "Ala", "");
  ASSERT_TRUE(failed.wait(kWait));
  EXPECT_EQ(failed[0][0].value<TJoinFailure>(), TJoinFailure::NoAnswer);

  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const std::uint16_t port = closed.serverPort();
  closed.close();
  EXPECT_EQ(Join(port), TJoinFailure::NoConnection);
}

}  // namespace
}  // namespace kem
