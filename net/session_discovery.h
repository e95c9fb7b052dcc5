// Hosts found on the local network. A host answers discovery queries on its session
// port while its session is open; the connection dialog asks and lists the answers.
// Answers are taken as untrusted: only whole ones to the last query, from the port
// asked, listed once the address has answered a nonce sent to it alone (found_hosts.h),
// each host once, the name made printable, and no more than a list can show.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

#include "net/sender_gates.h"
#include "net/discovery_datagram.h"
#include "net/found_hosts.h"

class QUdpSocket;

namespace kem {

class TNetSession;

class TDiscoveryAnswerer : public QObject {
  Q_OBJECT

 public:
  // At most this many answers at once to one sender address, then one per interval:
  // a flood gets little back, never more bytes than it sent, and leaves the other
  // senders answered. Gates are kept for this many senders at a time.
  static constexpr int kBurst = 16;
  static constexpr std::chrono::milliseconds kInterval{100};
  static constexpr std::size_t kMaxSenders = 256;

  // Answers for `session` on UDP `port`; with a chosen `listenAddress` (not Any) only
  // senders of the network that address is on, as only they can reach the host.
  TDiscoveryAnswerer(const TNetSession& session, const QHostAddress& listenAddress,
                     std::uint16_t port, QObject* parent);

  bool Listening() const;
  int Answered() const { return answered_; }
  // Queries of this program left unanswered: from another network, or past the limit.
  int Refused() const { return refused_; }
  // The gate's clock; tests stop it.
  std::function<TRateGate::TClock::time_point()> Now = [] { return TRateGate::TClock::now(); };

 private:
  void ReadQueries();
  bool Reaches(const QHostAddress& sender) const;

  const TNetSession& session_;
  QUdpSocket* socket_;
  QHostAddress network_;
  int prefixLength_ = -1;  // -1: every sender
  std::uint32_t token_;
  TSenderGates gates_{kBurst, kInterval, kMaxSenders};
  int answered_ = 0;
  int refused_ = 0;
};

struct THostSeen {
  QHostAddress Address;
  std::uint16_t Port = 0;
  TDiscoveryAnswer Answer;  // its name printable
};

class THostFinder : public QObject {
  Q_OBJECT

 public:
  explicit THostFinder(QObject* parent = nullptr);

  // Forgets the hosts found and asks every target on `port` anew.
  void Search(std::uint16_t port, const QList<QHostAddress>& targets);
  const std::vector<THostSeen>& Hosts() const { return hosts_; }

 Q_SIGNALS:
  void HostsChanged();

 private:
  void ReadAnswers();

  QUdpSocket* socket_;
  std::uint16_t port_ = 0;
  TFoundHosts found_;
  std::vector<THostSeen> hosts_;
};

// Where a search asks: this computer, and the broadcast address of every IPv4
// network it is on.
QList<QHostAddress> LocalNetworkTargets();

// The IPv4 addresses of this computer a host may listen on, besides all of them.
QList<QHostAddress> ListenAddresses();

}  // namespace kem
