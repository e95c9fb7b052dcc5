// TLS for the network tests: certificates made by the openssl command in a folder of
// the test's own, and a host of frames by hand behind a TTlsListener that welcomes
// every HELLO and answers TABLESASK. Everything stays on 127.0.0.1.
#pragma once

#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "net/peer_link.h"
#include "net/session_frames.h"
#include "net/tls_listener.h"

namespace kem::test {

class TCertificateMaker {
 public:
  QString File(const QString& name) const { return folder.filePath(name); }

  // A new EC key `name`.key and its self-signed certificate `name`.crt for a day, with
  // `extra` arguments for `openssl req`.
  TTlsIdentity Make(const QString& name, const QStringList& extra = {}) {
    Run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-keyout", File(name + ".key"), "-out", File(name + ".crt"), "-days", "1", "-subj",
         "/CN=kem-test"}, extra);
    return Load(name);
  }

  // The same, valid in the year 2000 only: `openssl req` makes no certificate of the
  // past, `openssl ca` does.
  TTlsIdentity MakeExpired(const QString& name) {
    std::ofstream(File("ca.cnf").toStdString())
        << "[ca]\ndefault_ca = c\n[c]\ndatabase = index.txt\nnew_certs_dir = .\nserial = serial\n"
           "default_md = sha256\npolicy = p\n[p]\ncommonName = supplied\n";
    std::ofstream(File("index.txt").toStdString());
    Run({"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-keyout", File(name + ".key"), "-out", File(name + ".csr"), "-subj", "/CN=kem-test"});
    Run({"ca", "-batch", "-config", "ca.cnf", "-selfsign", "-keyfile", File(name + ".key"), "-in",
         File(name + ".csr"), "-out", File(name + ".crt"), "-startdate", "20000101000000Z",
         "-enddate", "20010101000000Z", "-create_serial", "-notext"});
    return Load(name);
  }

  TTlsIdentity Load(const QString& name) {
    std::string error;
    const auto identity = LoadTlsIdentity(File(name + ".crt"), File(name + ".key"), error);
    EXPECT_TRUE(identity) << error;
    return identity.value_or(TTlsIdentity{});
  }

  QTemporaryDir folder;

 private:
  void Run(const QStringList& arguments, const QStringList& extra = {}) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder.path());
    openssl.start("openssl", arguments + extra);
    ASSERT_TRUE(openssl.waitForFinished(30000)) << arguments.join(' ').toStdString();
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
  }
};

// The SHA-256 digest a client pins for `identity`.
inline QByteArray Digest(const TTlsIdentity& identity) {
  return identity.Chain.front().digest(QCryptographicHash::Sha256);
}

// Welcomes every HELLO as player 2 of a session "Stół" and keeps it; answers
// TABLESASK with `Tables` and closes.
class TFakeHost {
 public:
  explicit TFakeHost(const std::optional<TTlsIdentity>& identity = std::nullopt) {
    Listener.SetIdentity(identity);
    EXPECT_TRUE(Listener.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&Listener, &QTcpServer::newConnection, [this] {
      while (Listener.hasPendingConnections()) Take(Listener.nextPendingConnection());
    });
  }
  std::uint16_t Port() const { return Listener.serverPort(); }

  TTlsListener Listener;
  std::vector<TTableInfo> Tables;
  std::vector<THello> Hellos;
  int Connections = 0;

 private:
  void Take(QTcpSocket* socket) {
    ++Connections;
    auto* link = new TPeerLink(socket, {}, &Listener);
    QObject::connect(link, &TPeerLink::FrameArrived, [this](TPeerLink* from, const TFrame& frame) {
      if (frame.Type == TFrameType::TablesAsk) {
        from->Send(EncodeTables(Tables));
        from->Close();
      } else if (const auto hello = DecodeHello(frame.Payload); frame.Type == TFrameType::Hello && hello) {
        Hellos.push_back(*hello);
        from->Send(EncodeWelcome({2, "St\xF3\xB3", {{1, "Host"}, {2, hello->Name}}}));
      }
    });
  }
};

}  // namespace kem::test
