// A client's way to a host, over TCP or over TLS. A TLS host's certificate is taken
// as it is when a certificate authority of the system vouches for it and for the
// host's name. Self-signed ones, which is what a player's server has, are pinned
// instead: taken only when their SHA-256 digest is the one pinned for that host and
// port, and pinned as first seen, once the handshake is through, when none is. An
// expired, not yet valid or broken certificate is never taken, pinned or not.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "net/certificate_pins.h"
#include "net/session_timers.h"

class QSslError;
class QSslSocket;

namespace kem {

class TPeerLink;
struct TJoinTarget;
enum class TJoinFailure;
enum class TDropReason;

// A host that showed another certificate than the one pinned for it.
struct TCertificateChange {
  QString Host;
  std::uint16_t Port = 0;
  QByteArray Pinned;  // SHA-256 digests
  QByteArray Shown;
};

// A digest as "AB:CD:...", as certificate tools print it.
QString Fingerprint(const QByteArray& digest);

class THostDialer {
 public:
  explicit THostDialer(TCertificatePins& pins) : pins_(pins) {}

  // A link owned by `owner`, connecting to the host of `target`; `ready` is called once
  // frames may go. The caller has closed any link it dialled before.
  using TReady = std::function<void(TPeerLink& link)>;
  TPeerLink* Dial(const TJoinTarget& target, const TSessionTimers& timers, QObject* owner,
                  TReady ready);
  // Why the last link dialled was dropped for `reason` before its host answered.
  TJoinFailure Failure(TDropReason reason) const;
  // The certificates behind a CertificateChanged failure.
  const TCertificateChange& Change() const { return change_; }

 private:
  TPeerLink* DialEncrypted(const TJoinTarget& target, const TSessionTimers& timers, QObject* owner,
                           TReady ready);
  void CheckCertificate(QSslSocket& socket, const QList<QSslError>& errors);

  TCertificatePins& pins_;
  TCertificateChange change_;  // the host dialled, and what it showed
  bool reached_ = false;       // the TCP connection came up
  bool ready_ = false;         // and frames could go
  std::optional<TJoinFailure> refused_;
  QByteArray firstSeen_;  // pinned once the handshake is through
};

}  // namespace kem
