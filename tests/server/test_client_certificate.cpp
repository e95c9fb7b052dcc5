// kem-tool client over TLS: the pinned certificate of a host that changed is refused
// with its new fingerprint, and taken only when the user names that fingerprint.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../qt/tls_fixture.h"
#include "../session/event_wait.h"
#include "net/certificate_pins.h"
#include "net/host_dialer.h"

namespace kem {
namespace {

class ClientCertificate : public ::testing::Test {
 protected:
  ClientCertificate() {
    oldIdentity_ = maker_.Make("stary");
    newIdentity_ = maker_.Make("nowy");
    pins_.SetFile(PinFile());
  }

  std::filesystem::path PinFile() const { return CertificatePinFile(home_.filePath("kem").toStdString()); }

  // The client started against `host`, with `extra` arguments; its data folder is ours.
  std::unique_ptr<QProcess> StartClient(const test::TFakeHost& host, const QStringList& extra) {
    auto client = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", home_.path());
    client->setProcessEnvironment(environment);
    client->start(KEM_TOOL, QStringList{"client", "--dict", KEM_TEST_DATA "/computer_words.txt", "--host",
                                        "127.0.0.1", "--port", QString::number(host.Port()), "--name", "Ala",
                                        "--tls", "--json"} + extra);
    EXPECT_TRUE(client->waitForStarted());
    return client;
  }

  bool Ends(QProcess& client) {
    return WaitFor([&] { return client.state() == QProcess::NotRunning; }, 60000);
  }

  test::TCertificateMaker maker_;
  QTemporaryDir home_;
  TTlsIdentity oldIdentity_, newIdentity_;
  TCertificatePins pins_;
};

TEST_F(ClientCertificate, AChangedCertificateIsTakenOnlyUnderItsOwnFingerprint) {
  test::TFakeHost host(newIdentity_);
  ASSERT_TRUE(pins_.Remember("127.0.0.1", host.Port(), test::Digest(oldIdentity_)));
  const QString shown = Fingerprint(test::Digest(newIdentity_));

  for (const QString& wrong : {QString(), Fingerprint(test::Digest(oldIdentity_))}) {
    const auto refused = StartClient(host, wrong.isEmpty() ? QStringList{} : QStringList{"--accept-certificate", wrong});
    ASSERT_TRUE(Ends(*refused));
    EXPECT_EQ(refused->exitCode(), 1);
    EXPECT_TRUE(refused->readAllStandardError().contains(("--accept-certificate " + shown).toUtf8()));
  }
  EXPECT_TRUE(host.Hellos.empty());
  TCertificatePins kept;
  kept.SetFile(PinFile());
  EXPECT_EQ(kept.Find("127.0.0.1", host.Port()), test::Digest(oldIdentity_));

  // Lower case and without colons, as another tool may print it.
  const auto accepted = StartClient(host, {"--accept-certificate", shown.toLower().remove(':')});
  ASSERT_TRUE(WaitFor([&] { return host.Hellos.size() == 1; }, 60000));
  EXPECT_EQ(host.Hellos[0].Name, "Ala");
  EXPECT_EQ(kept.Find("127.0.0.1", host.Port()), test::Digest(newIdentity_));
  accepted->kill();
  accepted->waitForFinished();
}

}  // namespace
}  // namespace kem
