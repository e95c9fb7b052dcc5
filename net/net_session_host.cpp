// The host's side of a session: listening, letting players in or refusing them,
// relaying their messages with the sender id stamped by the host itself.
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

#include "net/door_limits.h"
#include "net/net_messages.h"
#include "net/net_session.h"
#include "net/peer_link.h"
#include "net/peer_text.h"
#include "net/session_discovery.h"

namespace kem {

bool TNetSession::OpenHost(std::string_view sessionName, std::string_view playerName,
                           std::uint16_t port, std::string_view password,
                           const QHostAddress& address) {
  StartOpen(true, playerName, password);
  server_ = new QTcpServer(this);
  if (!server_->listen(address, port)) {
    Close();
    return false;
  }
  connect(server_, &QTcpServer::newConnection, this, &TNetSession::AcceptConnections);
  answerer_ = new TDiscoveryAnswerer(*this, address, server_->serverPort(), this);
  sessionName_ = PrintableText(sessionName.substr(0, kMaxNameLength));
  localId_ = kHostPlayerId;
  players_ = {{localId_, localName_}};
  state_ = TState::Open;
  emit PlayerJoined(localId_, localName_);
  return true;
}

void TNetSession::OpenTable(std::string_view sessionName, std::string_view hostName,
                            std::string_view password) {
  StartOpen(true, hostName, password);
  sessionName_ = PrintableText(sessionName.substr(0, kMaxNameLength));
  localId_ = kHostPlayerId;
  players_ = {{localId_, localName_}};
  state_ = TState::Open;
  emit PlayerJoined(localId_, localName_);
}

void TNetSession::AdoptLink(TPeerLink* link, const TFrame& hello) {
  link->disconnect();
  link->setParent(this);
  WatchLink(link);
  HostHello(link, hello);
}

std::vector<TTableInfo> TNetSession::Tables() const {
  if (tablesView_) return tablesView_();
  return {{sessionName_, 0, 0, false, NeedsPassword()}};
}

void TNetSession::AcceptConnections() {
  while (server_ && server_->hasPendingConnections()) {
    QTcpSocket* socket = server_->nextPendingConnection();
    if (!RoomToWait(links_, socket->peerAddress())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto* link = new TPeerLink(socket, timers_, this);
    WatchLink(link);
    QTimer::singleShot(timers_.Hello, link, [this, link] {
      if (link->PlayerId == 0) HostDropped(link, TDropReason::Silent);
    });
  }
}

void TNetSession::WatchLink(TPeerLink* link) {
  links_.push_back(link);
  connect(link, &TPeerLink::FrameArrived, this, &TNetSession::HostFrame);
  connect(link, &TPeerLink::Dropped, this, &TNetSession::HostDropped);
}

void TNetSession::HostFrame(TPeerLink* link, const TFrame& frame) {
  if (link->Frames.Next(TRateGate::TClock::now()) != TRateGate::TVerdict::Pass) {
    if (const TSessionPlayer* player = FindPlayer(link->PlayerId)) emit Trouble(TSessionTrouble::Flood, player->Name);
    return HostDropped(link, TDropReason::Bad);
  }
  if (frame.Type == TFrameType::Ping) return;
  if (link->PlayerId == 0 && frame.Type == TFrameType::TablesAsk) {
    link->Send(EncodeTables(Tables()));
    ForgetLink(link);
    link->Close();
  } else if (link->PlayerId == 0 && frame.Type == TFrameType::Hello) {
    HostHello(link, frame);
  } else if (link->PlayerId != 0 && frame.Type == TFrameType::Data) {
    HostData(link, frame);
  } else {
    HostDropped(link, TDropReason::Bad);  // a frame a client has no business sending
  }
}

// The checks in order; the name's key before the session's own join check.
std::optional<TRefusal> TNetSession::JoinRefusal(const THello& hello, const std::string& name) const {
  if (hello.Guid != kAppGuid) return TRefusal::OtherApplication;
  if (!SamePassword(hello.Password, password_)) return TRefusal::WrongPassword;
  if (players_.size() >= kMaxPlayers) return TRefusal::Full;
  if (hello.Table > 1 && server_) return TRefusal::NoTable;  // a host of its own port is one table
  if (!seatKeys_.Admits(name, hello.Key)) return TRefusal::WrongKey;  // another program under that name
  if (joinCheck_) return joinCheck_(PrintableText(hello.Name.substr(0, kMaxNameLength)));
  return std::nullopt;
}

void TNetSession::HostHello(TPeerLink* link, const TFrame& frame) {
  const auto hello = DecodeHello(frame.Payload);
  if (!hello) return HostDropped(link, TDropReason::Bad);
  // Two seats never look the same; the newcomer learns its name from the welcome.
  const std::string name = UniquePlayerName(hello->Name, players_);
  if (const auto refusal = JoinRefusal(*hello, name)) {
    link->Send(EncodeRefused(*refusal));
    ForgetLink(link);
    link->Close();
    if (refusal == TRefusal::WrongKey) emit KeyMissing(name);
    return;
  }
  const TSessionPlayer player{nextId_++, name};
  link->PlayerId = player.Id;
  AddPlayer(player);
  link->Send(EncodeWelcome({player.Id, sessionName_, players_}));
  // A name's first join here: from now on only this link's program may carry it.
  if (!seatKeys_.Has(name)) link->Send(EncodeSeatKey(seatKeys_.Issue(name)));
  SendToJoined(EncodeJoined(player), link);
  emit PlayerJoined(player.Id, player.Name);
}

// A client may say two things: a chat line, which goes to everybody, and its move,
// which is for the host alone to judge. Whatever else it sends is dropped unread.
void TNetSession::HostData(TPeerLink* link, const TFrame& frame) {
  if (!IsDataMessageSize(frame.Payload.size())) return HostDropped(link, TDropReason::Bad);
  const TWireBytes& message = frame.Payload;
  if (const auto text = DecodeNetText(message); text && text->Kind == TTextKind::ntChat) {
    return HostChat(link, *text);
  }
  if (const auto move = DecodeNetMove(message); move && move->Kind == TMoveKind::mvProposal) {
    emit MessageArrived(link->PlayerId, message);
  }
}

void TNetSession::HostChat(TPeerLink* link, const TNetText& chat) {
  const auto verdict = link->Chat.Next(TChatGate::TClock::now());
  if (verdict == TChatGate::TVerdict::DropAndTell) {
    if (const TSessionPlayer* player = FindPlayer(link->PlayerId)) emit Trouble(TSessionTrouble::ChatFlood, player->Name);
  }
  if (verdict != TChatGate::TVerdict::Pass) return;
  const TWireBytes message = EncodeNetText({TTextKind::ntChat, PrintableText(chat.Text)});
  SendToJoined(EncodeHostData(link->PlayerId, message), link);
  emit MessageArrived(link->PlayerId, message);
}

// Every way a client's connection ends but our own Close: its player leaves.
void TNetSession::HostDropped(TPeerLink* link, TDropReason reason) {
  if (std::find(links_.begin(), links_.end(), link) == links_.end()) return;
  ForgetLink(link);
  link->Close();
  const TSessionPlayer* player = FindPlayer(link->PlayerId);
  if (link->PlayerId == 0 || !player) return;
  const TSessionPlayer leaving = *player;
  if (reason == TDropReason::Slow) emit Trouble(TSessionTrouble::SlowLink, leaving.Name);
  emit PlayerLeft(leaving.Id, leaving.Name);
  RemovePlayer(leaving.Id);
  SendToJoined(EncodeLeft(leaving.Id), nullptr);
}

void TNetSession::SendToJoined(const TWireBytes& frame, const TPeerLink* except) {
  for (TPeerLink* link : links_) {
    if (link != except && link->PlayerId != 0) link->Send(frame);
  }
}

bool TNetSession::SendToPlayer(std::int32_t id, std::span<const std::uint8_t> message) {
  if (!IsHost() || !IsDataMessageSize(message.size())) return false;
  const auto link = std::find_if(links_.begin(), links_.end(),
                                 [id](const TPeerLink* l) { return l->PlayerId == id; });
  if (id == 0 || link == links_.end()) return false;
  (*link)->Send(EncodeHostData(localId_, message));
  return true;
}

void TNetSession::ForgetLink(TPeerLink* link) { std::erase(links_, link); }

}  // namespace kem
