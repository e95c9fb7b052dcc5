/*
 * Lets a client find hosts by UDP. TDiscoveryAnswerer, on the host, answers queries that decode,
 * come from a network it serves and pass the sender's rate gate. THostFinder sends one nonce to
 * its targets and feeds the answers to found_, which may ask for a second query to one address
 * before a host is listed. Both read their sockets in readyRead handlers, so they need a running
 * event loop.
 */
#include "net/session_discovery.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QUdpSocket>
#include <tuple>

#include "net/net_session.h"
#include "net/peer_text.h"

namespace kem {
namespace {

// A view, not a copy: the callers pass a temporary, which lives until the decode call around it
// has returned.
std::span<const std::uint8_t> Bytes(const QByteArray& data) {
  return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

QByteArray Datagram(const TWireBytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The network `address` is on, as (address, prefix length); just itself when no
// interface carries it now.
std::pair<QHostAddress, int> NetworkOf(const QHostAddress& address) {
  for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
    for (const QNetworkAddressEntry& entry : face.addressEntries()) {
      if (entry.ip().isEqual(address)) return {entry.ip(), entry.prefixLength()};
    }
  }
  return {address, 32};
}

// A nonce no one else can foretell: the system's random source.
std::uint32_t FreshNonce() { return QRandomGenerator::system()->generate(); }

// Tests the interface's state alone; ListenAddresses checks for IPv4 itself.
bool UsableIpv4(const QNetworkInterface& face) {
  return face.flags().testFlag(QNetworkInterface::IsUp) &&
         face.flags().testFlag(QNetworkInterface::IsRunning);
}

}  // namespace

TDiscoveryAnswerer::TDiscoveryAnswerer(const TNetSession& session, const QHostAddress& listenAddress,
                                       std::uint16_t port, QObject* parent)
    : QObject(parent),
      session_(session),
      socket_(new QUdpSocket(this)),
      token_(QRandomGenerator::global()->generate()) {
  // The choice limits who is answered, through Reaches; the socket below binds to every IPv4
  // address either way.
  if (listenAddress != QHostAddress::Any && listenAddress != QHostAddress::AnyIPv4) {
    std::tie(network_, prefixLength_) = NetworkOf(listenAddress);
  }
  // Not being able to answer costs only the convenience: the session runs anyway.
  if (socket_->bind(QHostAddress::AnyIPv4, port)) {
    connect(socket_, &QUdpSocket::readyRead, this, &TDiscoveryAnswerer::ReadQueries);
  }
}

bool TDiscoveryAnswerer::Listening() const { return socket_->state() == QAbstractSocket::BoundState; }

bool TDiscoveryAnswerer::Reaches(const QHostAddress& sender) const {
  // A prefix of 24 means that the sender's first 24 bits must equal those of network_.
  return prefixLength_ < 0 || sender.isInSubnet(network_, prefixLength_);
}

void TDiscoveryAnswerer::ReadQueries() {
  // Emptied in one go, as Qt may not signal again while datagrams are left unread.
  while (socket_->hasPendingDatagrams()) {
    // Room for one byte too many, so an overlong datagram shows its wrong size instead of being
    // cut to a valid one.
    const QNetworkDatagram datagram = socket_->receiveDatagram(kQuerySize + 1);
    const auto query = DecodeDiscoveryQuery(Bytes(datagram.data()));
    if (!query || !session_.IsHost()) continue;
    const QHostAddress sender = datagram.senderAddress();
    // Reaches comes first, so a sender from another network takes up no gate.
    if (!Reaches(sender) || gates_.Next(sender.toIPv4Address(), Now()) != TRateGate::TVerdict::Pass) {
      ++refused_;
      continue;
    }
    // The nonce ties the answer to its query; token_ stays the same as long as this object lives.
    const TDiscoveryAnswer answer{query->Nonce, token_,
                                  static_cast<std::uint16_t>(session_.Players().size()),
                                  session_.NeedsPassword(), session_.SessionName()};
    socket_->writeDatagram(Datagram(EncodeDiscoveryAnswer(answer)), sender,
                           static_cast<quint16>(datagram.senderPort()));
    ++answered_;
  }
}

THostFinder::THostFinder(QObject* parent) : QObject(parent), socket_(new QUdpSocket(this)) {
  socket_->bind(QHostAddress::AnyIPv4, 0);
  connect(socket_, &QUdpSocket::readyRead, this, &THostFinder::ReadAnswers);
}

void THostFinder::Search(std::uint16_t port, const QList<QHostAddress>& targets) {
  const std::uint32_t nonce = FreshNonce();
  // Set together with port_ before anything is sent, because ReadAnswers judges what comes in by
  // both.
  found_.Start(nonce);
  port_ = port;
  hosts_.clear();
  emit HostsChanged();
  const QByteArray query = Datagram(EncodeDiscoveryQuery({nonce}));
  for (const QHostAddress& target : targets) socket_->writeDatagram(query, target, port);
}

void THostFinder::ReadAnswers() {
  bool changed = false;
  while (socket_->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = socket_->receiveDatagram(kMaxAnswerSize + 1);
    auto answer = DecodeDiscoveryAnswer(Bytes(datagram.data()));
    const QHostAddress sender = datagram.senderAddress();
    if (!answer || datagram.senderPort() != port_ || sender.protocol() != QAbstractSocket::IPv4Protocol) continue;
    // Cleaned before Hear, because the entry listed below is read back from found_.
    answer->SessionName = PrintableText(answer->SessionName);
    const TFoundHosts::TStep step = found_.Hear(sender.toIPv4Address(), *answer, FreshNonce);
    // Ask holds the nonce for a query to this address alone; the reply arrives through this same
    // loop or a later call.
    if (step.Ask) socket_->writeDatagram(Datagram(EncodeDiscoveryQuery({*step.Ask})), sender, port_);
    if (step.Listed) {
      // Listed means that found_ has just added this host at its end, so back() is the entry to
      // copy.
      hosts_.push_back({sender, port_, found_.Hosts().back().Answer});
      changed = true;
    }
  }
  if (changed) emit HostsChanged();
}

QList<QHostAddress> LocalNetworkTargets() {
  QList<QHostAddress> targets{QHostAddress(QHostAddress::LocalHost)};
  for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
    if (!UsableIpv4(face) || !face.flags().testFlag(QNetworkInterface::CanBroadcast)) continue;
    for (const QNetworkAddressEntry& entry : face.addressEntries()) {
      // Skips entries without a broadcast address and asks a shared one once.
      if (!entry.broadcast().isNull() && !targets.contains(entry.broadcast())) {
        targets << entry.broadcast();
      }
    }
  }
  return targets;
}

QList<QHostAddress> ListenAddresses() {
  QList<QHostAddress> addresses;
  for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
    // CanBroadcast is not required here, so loopback can be listed too.
    if (!UsableIpv4(face)) continue;
    for (const QNetworkAddressEntry& entry : face.addressEntries()) {
      if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) addresses << entry.ip();
    }
  }
  return addresses;
}

}  // namespace kem
