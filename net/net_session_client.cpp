// A client's side of a session: joining a host, then mirroring its players list and
// taking the messages it relays. Whatever the host sends out of turn ends the session.
#include <QTimer>

#include "net/net_session.h"
#include "net/peer_link.h"
#include "net/peer_text.h"

namespace kem {
namespace {

// A name from the host shown as plain one-line text, whatever the host sent.
TSessionPlayer Printable(const TSessionPlayer& player) {
  return {player.Id, PrintableText(player.Name)};
}

}  // namespace

void TNetSession::OpenClient(const TJoinTarget& target, std::string_view playerName,
                             std::string_view password) {
  StartOpen(false, playerName, password);
  state_ = TState::Joining;
  // Set before dialling, because the callback below looks up the key for this place.
  joinedAt_ = {target.Address, target.Port, target.Table};
  // The HELLO is built when the link is ready, not now, so name, password and key are read at that
  // moment. The table is copied, as `target` is a reference that may be gone by then.
  TPeerLink* link = dialer_.Dial(target, timers_, this, [this, table = target.Table](TPeerLink& ready) {
    ready.Send(EncodeHello({kAppGuid, localName_, password_, table, keyRing_.For(joinedAt_)}));
  });
  // Close reaches the link through this list, so giving up a join closes it too.
  links_.push_back(link);
  connect(link, &TPeerLink::FrameArrived, this, &TNetSession::ClientFrame);
  connect(link, &TPeerLink::Dropped, this, &TNetSession::ClientDropped);
  joinTimer_->start();
}

void TNetSession::ClientFrame(TPeerLink*, const TFrame& frame) {
  if (frame.Type == TFrameType::Ping) return;
  if (IsJoining()) {
    ClientWelcome(frame);
  } else {
    ClientOpenFrame(frame);
  }
}

void TNetSession::ClientWelcome(const TFrame& frame) {
  if (frame.Type == TFrameType::Refused) {
    const auto refusal = DecodeRefused(frame.Payload);
    if (!refusal) return FailJoin(TJoinFailure::Broken);
    // A value without a case leaves the switch and ends as Broken below, since the frame is not a
    // Welcome.
    switch (*refusal) {
      case TRefusal::OtherApplication: return FailJoin(TJoinFailure::OtherApplication);
      case TRefusal::WrongPassword: return FailJoin(TJoinFailure::WrongPassword);
      case TRefusal::Full: return FailJoin(TJoinFailure::Full);
      case TRefusal::NameTaken: return FailJoin(TJoinFailure::NameTaken);
      case TRefusal::NoSeat: return FailJoin(TJoinFailure::NoSeat);
      case TRefusal::NoTable: return FailJoin(TJoinFailure::NoTable);
      case TRefusal::WrongKey: return FailJoin(TJoinFailure::WrongKey);
    }
  }
  const auto welcome = frame.Type == TFrameType::Welcome ? DecodeWelcome(frame.Payload)
                                                         : std::nullopt;
  if (!welcome) return FailJoin(TJoinFailure::Broken);
  joinTimer_->stop();
  // The HELLO has carried the password already, so it need not stay in memory while the session is
  // open.
  std::fill(password_.begin(), password_.end(), '\0');
  password_.clear();
  sessionName_ = PrintableText(welcome->SessionName);
  localId_ = welcome->YourId;
  players_.clear();
  for (const TSessionPlayer& player : welcome->Players) AddPlayer(Printable(player));
  localName_ = FindPlayer(localId_)->Name;  // the host may have told a twin apart
  state_ = TState::Open;
  emit Opened();
  // A slot of Opened may have closed the session, in which case there is no local player left to
  // announce.
  if (IsOpen()) emit PlayerJoined(localId_, localName_);
}

// A frame that does not decode, or has a type not handled here, ends the session. One that decodes
// but does not fit the list, such as a second Joined for an id or data from an unknown sender, is
// dropped and the session goes on.
void TNetSession::ClientOpenFrame(const TFrame& frame) {
  if (frame.Type == TFrameType::Joined) {
    const auto player = DecodeJoined(frame.Payload);
    if (!player) return LoseSession();
    if (FindPlayer(player->Id)) return;
    // The local player counts towards the limit. The check comes after the one for a known id, so
    // a repeated Joined does no harm to a full list.
    if (players_.size() >= static_cast<std::size_t>(kMaxPlayers)) {
      emit Trouble(TSessionTrouble::TooManyPlayers, {});  // a broken host
      return LoseSession();
    }
    AddPlayer(Printable(*player));
    // The name is taken from the list, where Printable has cleaned it, and not from the frame.
    emit PlayerJoined(player->Id, FindPlayer(player->Id)->Name);
  } else if (frame.Type == TFrameType::Left) {
    const auto id = DecodeLeft(frame.Payload);
    if (!id) return LoseSession();
    const TSessionPlayer* player = FindPlayer(*id);
    if (!player || *id == localId_) return;
    // A copy, because `player` points into players_ and a slot of PlayerLeft may change the list.
    // Removal goes by id, so it does nothing if the player is already gone.
    const TSessionPlayer leaving = *player;
    emit PlayerLeft(leaving.Id, leaving.Name);
    RemovePlayer(leaving.Id);
  } else if (frame.Type == TFrameType::Data) {
    const auto data = DecodeHostData(frame.Payload);
    if (!data) return LoseSession();
    if (!FindPlayer(data->SenderId) || data->SenderId == localId_) return;
    emit MessageArrived(data->SenderId, TWireBytes(data->Message.begin(), data->Message.end()));
  } else if (frame.Type == TFrameType::SeatKey) {
    ClientSeatKey(frame);
  } else {
    LoseSession();
  }
}

// Kept for the next join to the same place, which may come after this object has
// joined elsewhere.
void TNetSession::ClientSeatKey(const TFrame& frame) {
  const auto key = DecodeSeatKey(frame.Payload);
  if (!key) return LoseSession();
  // OpenClient offers this key in its HELLO when address, port and table are the same again.
  keyRing_.Keep(joinedAt_, *key);
}

void TNetSession::ClientDropped(TPeerLink*, TDropReason reason) {
  // Emptied first, so that the Close inside FailJoin or LoseSession does not touch the link that
  // has just dropped.
  links_.clear();
  if (IsJoining()) {
    FailJoin(dialer_.Failure(reason));
  } else {
    LoseSession();
  }
}

// The first cause wins: Close leaves the joining state, so a later timeout or drop reports
// nothing. Closing comes before the signal, so a slot may start another join at once without it
// being torn down here.
void TNetSession::FailJoin(TJoinFailure failure) {
  if (!IsJoining()) return;
  Close();
  emit JoinFailed(failure);
}

// Here the signal comes before Close, so slots can still read the players and names. A new session
// must wait until this returns, as the Close below would end it.
void TNetSession::LoseSession() {
  if (!IsOpen()) return;
  emit SessionLost();
  Close();
}

}  // namespace kem
