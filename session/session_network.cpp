// The table's side of a network session: players joining and leaving, a lost
// session, the deferred work, and the program messages that arrive. Nothing from the
// wire is taken on trust: what does not decode is dropped, only the host may send
// settings, starts, ends, judged moves and reports, and a proposal counts only from
// the peer that plays the seat whose turn it is.
#include "net/net_messages.h"
#include "net/peer_text.h"
#include "net/session_view.h"
#include "rules/game_clock.h"
#include "rules/move_record_check.h"
#include "rules/turn_cycle.h"
#include "rules/turn_support.h"
#include "session/game_session.h"
#include "settings/settings_defaults.h"
#include "settings/settings_layout.h"

namespace kem {

void TGameSession::ConnectNet() {
  // A host may send its first message in the same breath as its welcome.
  connect(&Net, &TNetSession::Opened, this, &TGameSession::UpdateRole);
  connect(&Net, &TNetSession::PlayerJoined, this, &TGameSession::PlayerJoined);
  connect(&Net, &TNetSession::PlayerLeft, this, &TGameSession::PlayerLeft);
  connect(&Net, &TNetSession::SessionLost, this, &TGameSession::SessionLost);
  connect(&Net, &TNetSession::MessageArrived, this, &TGameSession::MessageArrived);
  connect(&Net, &TNetSession::Trouble, this, &TGameSession::SessionTrouble);
  Net.SetTablesView([this] { return std::vector<TTableInfo>{TableInfo()}; });
}

// A host at a desktop is one table: the seats in play, and those with somebody there.
TTableInfo TGameSession::TableInfo() const {
  TTableInfo table{Net.SessionName(), 0, 0, gameOpen_ && !Game.GameOver, Net.NeedsPassword()};
  const TSessionSeatLists seats = gameOpen_ ? GameSeats : SessionSeatLists(Net);
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!SeatInPlay(Store.Settings, seat)) continue;
    ++table.Seats;
    const std::int32_t player = SeatPlayerId(Store.Settings, seats, seat);
    if (player == 0 || Net.FindPlayer(player)) ++table.SeatsTaken;
  }
  return table;
}

// Once the events of this turn of the event loop are over: a burst of joins and
// leaves shows the seats once, not once each.
void TGameSession::RefreshSoon() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QMetaObject::invokeMethod(this, [this] {
    refreshQueued_ = false;
    RefreshMenu();
  }, Qt::QueuedConnection);
}

void TGameSession::PlayerJoined(std::int32_t, const std::string& name) {
  log_.AddMessage("*" + name + " wszed\xB3 do gry*", MessageColor::Blue);
  RefreshSoon();
}

void TGameSession::PlayerLeft(std::int32_t, const std::string& name) {
  log_.AddMessage("*" + name + " opu\x9C" "ci\xB3 gr\xEA*", MessageColor::Blue);
  RefreshSoon();
  DeferredTimer->start();  // the player is still listed until this event is over
}

void TGameSession::SessionTrouble(TSessionTrouble trouble, const std::string& playerName) {
  switch (trouble) {
    case TSessionTrouble::SlowLink:
      return log_.AddMessage(
          "*" + playerName + " nie odbiera danych, po\xB3\xB9" "czenie zamkni\xEAte*", MessageColor::Blue);
    case TSessionTrouble::ChatFlood:
      return log_.AddMessage(
          "*" + playerName + " pisze za szybko, nadmiar wiadomo\x9C" "ci pomini\xEAty*", MessageColor::Blue);
    case TSessionTrouble::Flood:
      return log_.AddMessage(
          "*" + playerName + " wysy\xB3" "a za du\xBFo danych, po\xB3\xB9" "czenie zamkni\xEAte*", MessageColor::Blue);
    case TSessionTrouble::TooManyPlayers:
      return log_.AddMessage(
          "*Host poda\xB3 wi\xEA" "cej ni\xBF 32 graczy, gra opuszczona*", MessageColor::Blue);
  }
}

void TGameSession::SessionLost() {
  log_.AddMessage("*Utracono po\xB3\xB9" "cznie*", MessageColor::Blue);
  StopNetworkGame();
  DeferredTimer->start();  // the session closes once this event is over
}

void TGameSession::DeferredWork() {
  DeferredTimer->stop();
  if (pendingDisconnect_) {
    pendingDisconnect_ = false;
    StopNetworkGame();
    Net.Close();
  }
  RefreshMenu();
}

void TGameSession::CancelDeferredWork() {
  pendingDisconnect_ = false;
  DeferredTimer->stop();
}

void TGameSession::SendSettings() {
  TGameSettings sent = Store.Settings;
  sent.CPULevel = RecordedLevel(sent.CPULevel);  // the host's own computers play level 6 or 7
  const TNetSettings message{EncodeGameBlock(sent), SettingsVersion};
  Net.SendToAll(EncodeNetSettings(message));
}

void TGameSession::MessageArrived(std::int32_t senderId, const TWireBytes& message) {
  const auto kind = NetMessageKind(message);
  if (!kind) return;
  const bool fromHost = senderId == kHostPlayerId && Role == NetRole::Client;
  switch (*kind) {
    case TNetMessageKind::nmMove: return ReceiveMove(senderId, message);
    case TNetMessageKind::nmText: return ReceiveText(senderId, message);
    case TNetMessageKind::nmSettings:
      if (fromHost) ReceiveSettings(message);
      return;
    case TNetMessageKind::nmControl:
      if (fromHost) ReceiveControl(message);
      return;
    case TNetMessageKind::nmSnapshot:
      if (fromHost) ReceiveSnapshot(message);
      return;
  }
}

void TGameSession::ReceiveMove(std::int32_t senderId, std::span<const std::uint8_t> message) {
  const auto move = DecodeNetMove(message);
  if (!move || !gameOpen_) return;
  TGameContext ctx = Context();
  // Clients follow the host's snapshots; a judged move is nothing to take from a peer.
  if (move->Kind == TMoveKind::mvApplied) return;
  // A proposal: the host judges it only from the player of the seat on turn, and
  // only when it names tiles that seat really holds.
  if (Role != NetRole::Host || move->Record.Seat != Game.CurrentSeat ||
      SeatPlayerId(Store.Settings, GameSeats, Game.CurrentSeat) != senderId ||
      !MoveRecordFits(move->Record, Game, false)) {
    return;
  }
  HostMoveProposal(ctx, move->Record, move->GameClock);
}

void TGameSession::ReceiveText(std::int32_t senderId, std::span<const std::uint8_t> message) {
  const auto text = DecodeNetText(message);
  if (!text) return;
  if (text->Kind == TTextKind::ntChat) {
    if (const TSessionPlayer* sender = Net.FindPlayer(senderId)) {
      // One line whatever it holds: a line break could forge another's line.
      log_.AddMessage("<" + sender->Name + "> " + PrintableText(text->Text), MessageColor::Black);
      Tell({TSessionChange::ChatLine});
    }
    return;
  }
  if (senderId != kHostPlayerId || Role != NetRole::Client) return;
  TGameContext ctx = Context();
  ShowReport(ctx, static_cast<ReportKind>(text->Kind), text->Text);
}

void TGameSession::ReceiveSettings(std::span<const std::uint8_t> message) {
  const auto settings = DecodeNetSettings(message);
  // The seats of a running game stay as they started.
  if (!settings || gameOpen_) return;
  if (!settings->SameVersion(SettingsVersion)) {
    log_.AddMessage("*Potrzebna wersja: " + settings->Version.Get() + "*", MessageColor::Blue);
    pendingDisconnect_ = true;
    DeferredTimer->start();
    return;
  }
  DecodeGameBlock(settings->GameBlock, Store.Settings);
  Store.Settings.CPULevel = RecordedLevel(Store.Settings.CPULevel);
  RefreshMenu();
}

void TGameSession::ReceiveControl(std::span<const std::uint8_t> message) {
  const auto control = DecodeNetControl(message);
  if (!control) return;
  if (control->Code == TControlCode::ctEnd) return StopNetworkGame();
  // The host deals: its first snapshot opens the game, the ended one making way.
  StopNetworkGame();
  return_ = {};
  return_.Starting = true;
}

void TGameSession::SendMoveProposal(const TMoveRecord& record, std::int32_t gameClock) {
  Net.SendToAll(EncodeNetMove({TMoveKind::mvProposal, record, gameClock, {}}));
}

// The move reaches the clients in the host's next snapshots, without the tiles drawn.
void TGameSession::SendMoveApplied(const TMoveRecord&, std::int32_t, std::string_view) { TurnBoundaryLater(); }

void TGameSession::SendReport(ReportKind kind, std::string_view text) {
  Net.SendToAll(EncodeNetText({static_cast<TTextKind>(kind), std::string(text)}));
}

// Only the host knows the seed: a client told it would know every rack and the bag.
void TGameSession::SendStart(std::uint32_t) { Net.SendToAll(EncodeNetControl({TControlCode::ctStart, 0})); }

void TGameSession::SendEnd() { Net.SendToAll(EncodeNetControl({TControlCode::ctEnd, 0})); }

void TGameSession::LeaveSession() {
  Net.Close();
  RefreshMenu();
}

bool TGameSession::DepartedSeatOnTurn() const {
  if (Role != NetRole::Host || !gameOpen_ || !Timer->isActive() || Game.GameOver) return false;
  const std::int32_t player = SeatPlayerId(Store.Settings, GameSeats, Game.CurrentSeat);
  return player != 0 && !Net.FindPlayer(player);
}

// The clock's tick at a host: a seat whose player has gone waits for its time.
void TGameSession::DepartedSeatTick() {
  if (!DepartedSeatOnTurn()) return;
  ++departedSeconds_;
  PassForDepartedSeat();
}

// A player whose link dropped may be back in time: the seat passes only when its move
// time runs out (or its game time is gone), and without a move limit after a grace.
void TGameSession::PassForDepartedSeat() {
  if (!DepartedSeatOnTurn()) return;
  if (!TimeIsUp(Game) && (Game.MoveLimit > 0 || departedSeconds_ < DepartedGraceSeconds)) return;
  TMoveRecord pass{};
  ResetMoveRecord(pass, Game, Game.CurrentSeat);
  TGameContext ctx = Context();
  ApplyMoveRecord(ctx, pass);
}

}  // namespace kem
