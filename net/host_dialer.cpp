#include "net/host_dialer.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <algorithm>

#include "net/net_session.h"
#include "net/peer_link.h"

namespace kem {
namespace {

// What a pin answers for: who vouches for the certificate, and for which name. Any
// other fault of a certificate a pin cannot mend.
bool PinVouchesFor(const QSslError& error) {
  switch (error.error()) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
    case QSslError::HostNameMismatch:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString Fingerprint(const QByteArray& digest) {
  return QString::fromLatin1(digest.toHex(':').toUpper());
}

TPeerLink* THostDialer::Dial(const TJoinTarget& target, const TSessionTimers& timers,
                             QObject* owner, TReady ready) {
  change_ = {target.Address.trimmed(), target.Port, {}, {}};
  reached_ = ready_ = false;
  refused_.reset();
  firstSeen_.clear();
  if (target.Encrypted) return DialEncrypted(target, timers, owner, std::move(ready));
  auto* socket = new QTcpSocket;
  auto* link = new TPeerLink(socket, timers, owner);
  QObject::connect(socket, &QTcpSocket::connected, link, [this, link, ready = std::move(ready)] {
    reached_ = ready_ = true;
    ready(*link);
  });
  socket->connectToHost(change_.Host, target.Port);
  return link;
}

// The link's own handlers cut every connection to its socket when it closes, and so
// these too: a link given up tells this dialer nothing more.
TPeerLink* THostDialer::DialEncrypted(const TJoinTarget& target, const TSessionTimers& timers,
                                      QObject* owner, TReady ready) {
  auto* socket = new QSslSocket;
  auto* link = new TPeerLink(socket, timers, owner);
  QObject::connect(socket, &QSslSocket::connected, link, [this] { reached_ = true; });
  QObject::connect(socket, &QSslSocket::sslErrors, link,
                   [this, socket](const QList<QSslError>& errors) { CheckCertificate(*socket, errors); });
  QObject::connect(socket, &QSslSocket::encrypted, link, [this, link, ready = std::move(ready)] {
    if (!firstSeen_.isEmpty()) pins_.Remember(change_.Host, change_.Port, firstSeen_);
    ready_ = true;
    ready(*link);
  });
  socket->connectToHostEncrypted(change_.Host, target.Port);
  return link;
}

// Errors not ignored here end the handshake, and the link drops.
void THostDialer::CheckCertificate(QSslSocket& socket, const QList<QSslError>& errors) {
  const QSslCertificate certificate = socket.peerCertificate();
  if (certificate.isNull() || !std::all_of(errors.begin(), errors.end(), PinVouchesFor)) {
    refused_ = TJoinFailure::CertificateInvalid;
    return;
  }
  const QByteArray shown = certificate.digest(QCryptographicHash::Sha256);
  const QByteArray pinned = pins_.Find(change_.Host, change_.Port);
  if (!pinned.isEmpty() && pinned != shown) {
    change_.Pinned = pinned;
    change_.Shown = shown;
    refused_ = TJoinFailure::CertificateChanged;
    return;
  }
  firstSeen_ = pinned.isEmpty() ? shown : QByteArray();
  socket.ignoreSslErrors(errors);
}

TJoinFailure THostDialer::Failure(TDropReason reason) const {
  if (reason == TDropReason::Silent) return TJoinFailure::NoAnswer;
  if (ready_) return TJoinFailure::Broken;
  if (!reached_) return TJoinFailure::NoConnection;
  return refused_.value_or(TJoinFailure::NoEncryption);
}

}  // namespace kem
