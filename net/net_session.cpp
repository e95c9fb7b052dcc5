/*
 * Does what the host and client sides of a session share: starting from a clean state, closing,
 * keeping the players list and sending to the others. StartOpen first runs Close, which drops the
 * connections and ends in Reset, so nothing of an earlier session leaks into the next.
 */
#include "net/net_session.h"

#include <QTcpServer>
#include <QTimer>
#include <algorithm>

#include "net/peer_link.h"
#include "net/peer_text.h"
#include "net/session_discovery.h"

namespace kem {

TNetSession::TNetSession(TSessionTimers timers, QObject* parent)
    : QObject(parent), timers_(timers), joinTimer_(new QTimer(this)) {
  joinTimer_->setSingleShot(true);
  joinTimer_->setInterval(timers_.Silence);
  // One limit covers the whole join, from dialling to the welcome; OpenClient starts it.
  connect(joinTimer_, &QTimer::timeout, this, [this] { FailJoin(TJoinFailure::NoAnswer); });
}

TNetSession::~TNetSession() { Close(); }

void TNetSession::Close() {
  for (TPeerLink* link : links_) link->Close();
  links_.clear();
  if (server_) {
    server_->close();
    // Deletion waits for the event loop, so Close may run inside one of the server's own signals.
    // The cleared pointer lets Close be called again.
    server_->deleteLater();
    server_ = nullptr;
  }
  delete answerer_;
  answerer_ = nullptr;
  Reset();
}

void TNetSession::StartOpen(bool host, std::string_view playerName, std::string_view password) {
  // This must come first, since Reset wipes the very fields set below.
  Close();
  host_ = host;
  localName_ = PrintableText(playerName.substr(0, kMaxNameLength));
  password_ = std::string(password.substr(0, kMaxPasswordLength));
}

void TNetSession::Reset() {
  joinTimer_->stop();
  state_ = TState::Closed;
  host_ = false;
  sessionName_.clear();
  localName_.clear();
  localId_ = 0;
  players_.clear();
  // Overwritten before clearing, because clear alone may leave the characters in the buffer.
  std::fill(password_.begin(), password_.end(), '\0');
  password_.clear();
  nextId_ = kHostPlayerId + 1;
  // The client's keyRing_ is left alone, so a later join can still offer its key.
  seatKeys_.Clear();
}

// The pointer leads into players_ and is good only until the list next changes.
const TSessionPlayer* TNetSession::FindPlayer(std::int32_t id) const {
  const auto found = std::find_if(players_.begin(), players_.end(),
                                  [id](const TSessionPlayer& player) { return player.Id == id; });
  return found == players_.end() ? nullptr : &*found;
}

std::uint16_t TNetSession::ListeningPort() const { return server_ ? server_->serverPort() : 0; }

QHostAddress TNetSession::ListeningAddress() const {
  return server_ ? server_->serverAddress() : QHostAddress();
}

void TNetSession::AddPlayer(const TSessionPlayer& player) {
  // The search relies on ascending ids: 2 goes between 1 and 3. A duplicate id would be inserted
  // again, so callers check first.
  const auto at = std::upper_bound(
      players_.begin(), players_.end(), player.Id,
      [](std::int32_t id, const TSessionPlayer& other) { return id < other.Id; });
  players_.insert(at, player);
}

void TNetSession::RemovePlayer(std::int32_t id) {
  std::erase_if(players_, [id](const TSessionPlayer& player) { return player.Id == id; });
}

std::int64_t TNetSession::QueuedBytes() const {
  std::int64_t queued = 0;
  for (const TPeerLink* link : links_) queued += link->QueuedBytes();
  return queued;
}

bool TNetSession::SendToAll(std::span<const std::uint8_t> message) {
  if (!IsOpen() || !IsDataMessageSize(message.size())) return false;
  if (host_) {
    // A host names itself as the sender; a client sends the bare message. True means handed to the
    // links, not delivered.
    SendToJoined(EncodeHostData(localId_, message), nullptr);
  } else {
    for (TPeerLink* link : links_) link->Send(EncodeFrame(TFrameType::Data, message));
  }
  return true;
}

}  // namespace kem
