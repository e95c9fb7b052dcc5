// Asks a host which tables it has: connects as a client would (TLS with the same
// certificate check when asked), sends TABLESASK instead of HELLO, and takes the
// TABLES frame the host answers before it closes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

#include "net/host_dialer.h"
#include "net/net_session.h"
#include "net/peer_link.h"

namespace kem {

class TTableLister : public QObject {
  Q_OBJECT

 public:
  explicit TTableLister(TCertificatePins& pins, TSessionTimers timers = {}, QObject* parent = nullptr);
  ~TTableLister() override;

  // Gives up any question under way and asks the host of `target` (its table is not
  // used); Listed or Failed follows.
  void Ask(const TJoinTarget& target);
  // Gives up the question under way; nothing follows.
  void Stop();
  bool IsAsking() const { return link_ != nullptr; }
  // The certificates behind a CertificateChanged failure.
  const TCertificateChange& CertificateChange() const { return dialer_.Change(); }

 Q_SIGNALS:
  void Listed(const std::vector<kem::TTableInfo>& tables);
  void Failed(kem::TJoinFailure failure);

 private:
  void Frame(const TFrame& frame);
  void Dropped(TDropReason reason);
  void Fail(TJoinFailure failure);

  THostDialer dialer_;
  TSessionTimers timers_;
  QPointer<TPeerLink> link_;
  QTimer answerTimer_;
};

}  // namespace kem
