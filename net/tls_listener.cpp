#include "net/tls_listener.h"

#include <QFile>
#include <QSslSocket>

#include "text/cp1250.h"

namespace kem {
namespace {

// A certificate chain or a key is a few kilobytes; a longer file is not one.
constexpr qint64 kMaxPemSize = 1 << 20;
constexpr int kProbeWait = 5000;  // ms; the probe runs over loopback

std::string Named(const char* what, const QString& file) {
  return what + Utf8ToCp1250(file.toStdString());
}

std::optional<QByteArray> ReadPem(const QString& path) {
  QFile file(path);
  if (file.size() > kMaxPemSize || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.read(kMaxPemSize);
}

QSslKey ReadKey(const QByteArray& pem) {
  for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
    QSslKey key(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
    if (!key.isNull()) return key;
  }
  return {};
}

// OpenSSL checks that a key fits its certificate only where a server starts a
// handshake with them, and says so at once: one connection over loopback shows it.
bool KeyFits(const TTlsIdentity& identity) {
  TTlsListener probe;
  probe.SetIdentity(identity);
  QTcpSocket client;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return false;
  client.connectToHost(QHostAddress::LocalHost, probe.serverPort());
  if (!client.waitForConnected(kProbeWait) || !probe.waitForNewConnection(kProbeWait)) return false;
  const QTcpSocket* socket = probe.nextPendingConnection();
  return socket && socket->error() == QAbstractSocket::UnknownSocketError;
}

}  // namespace

std::optional<TTlsIdentity> LoadTlsIdentity(const QString& certificateFile, const QString& keyFile,
                                            std::string& error) {
  if (!QSslSocket::supportsSsl()) {
    error = "Brak obs\xB3ugi TLS: nie znaleziono biblioteki OpenSSL";
    return std::nullopt;
  }
  const auto chainPem = ReadPem(certificateFile);
  if (!chainPem) {
    error = Named("Nie mo\xBFna odczyta\xE6 pliku certyfikatu ", certificateFile);
    return std::nullopt;
  }
  TTlsIdentity identity{QSslCertificate::fromData(*chainPem, QSsl::Pem), {}};
  if (identity.Chain.isEmpty() || identity.Chain.front().isNull()) {
    error = Named("Brak certyfikatu PEM w pliku ", certificateFile);
    return std::nullopt;
  }
  const auto keyPem = ReadPem(keyFile);
  if (!keyPem) {
    error = Named("Nie mo\xBFna odczyta\xE6 pliku klucza ", keyFile);
    return std::nullopt;
  }
  identity.Key = ReadKey(*keyPem);
  if (identity.Key.isNull()) {
    error = Named("Brak niezaszyfrowanego klucza prywatnego PEM w pliku ", keyFile);
    return std::nullopt;
  }
  if (!KeyFits(identity)) {
    error = Named("Klucz prywatny nie pasuje do certyfikatu: ", keyFile);
    return std::nullopt;
  }
  return identity;
}

void TTlsListener::SetIdentity(const std::optional<TTlsIdentity>& identity) {
  tls_.reset();
  if (!identity) return;
  tls_ = QSslConfiguration::defaultConfiguration();
  tls_->setLocalCertificateChain(identity->Chain);
  tls_->setPrivateKey(identity->Key);
  tls_->setPeerVerifyMode(QSslSocket::VerifyNone);  // players show no certificates
  tls_->setProtocol(QSsl::TlsV1_2OrLater);
}

void TTlsListener::incomingConnection(qintptr descriptor) {
  if (!tls_) return QTcpServer::incomingConnection(descriptor);
  auto* socket = new QSslSocket(this);
  socket->setSocketDescriptor(descriptor);
  socket->setSslConfiguration(*tls_);
  // Some failures leave the connection open with nothing ever coming through it.
  connect(socket, &QSslSocket::errorOccurred, socket, [socket] {
    if (!socket->isEncrypted()) socket->abort();
  });
  addPendingConnection(socket);
  socket->startServerEncryption();
}

}  // namespace kem
