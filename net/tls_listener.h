// A server's door that speaks TLS when it has an identity: a certificate and its
// private key. Each connection is handed out at once, while its handshake runs, so
// that the door's own limits (connections waiting, the time to say HELLO) count the
// handshake too; one whose handshake fails (a plain client, a bad certificate on the
// other side) is closed, and its owner sees a connection that ended.
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpServer>
#include <optional>
#include <string>

namespace kem {

struct TTlsIdentity {
  QList<QSslCertificate> Chain;  // the server's certificate first, then any that vouch for it
  QSslKey Key;
};

// Reads PEM files: the certificate (and any chain after it) and its private key,
// unencrypted. Null, with `error` saying why in Polish (Windows-1250), when a file
// cannot be read, holds no such thing, or the key does not fit the certificate.
std::optional<TTlsIdentity> LoadTlsIdentity(const QString& certificateFile,
                                            const QString& keyFile, std::string& error);

class TTlsListener : public QTcpServer {
  Q_OBJECT

 public:
  explicit TTlsListener(QObject* parent = nullptr) : QTcpServer(parent) {}

  // Connections made from now on speak TLS as `identity`; without one, plain TCP.
  void SetIdentity(const std::optional<TTlsIdentity>& identity);
  bool IsEncrypted() const { return tls_.has_value(); }

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  std::optional<QSslConfiguration> tls_;
};

}  // namespace kem
