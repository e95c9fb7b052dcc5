// Players coming back into a running network game: the host's door and hand-over,
// and a client's game following the host's snapshots.
#include <algorithm>

#include "net/seat_return.h"
#include "rules/game_restore.h"
#include "rules/game_setup.h"
#include "rules/history_table.h"
#include "rules/seats.h"
#include "savegame/saved_game.h"
#include "session/game_session.h"
#include "settings/settings_layout.h"

namespace kem {
namespace {

// The seat that moved first, as a snapshot of a running game shows it; once the game
// is over the seat on turn says nothing, and the one `known` before stands.
std::uint8_t FirstSeatShown(const TGameSnapshot& snapshot, std::uint8_t known) {
  if (snapshot.Game.GameOver) return known;
  const int seats = static_cast<int>(TurnOrder(snapshot.Settings, snapshot.Game.CurrentSeat).size());
  const std::size_t turns = MoveHistory(snapshot.Lines, seats).size();
  return static_cast<std::uint8_t>(FirstSeatAfter(snapshot.Settings, snapshot.Game.CurrentSeat, turns));
}

}  // namespace

void TGameSession::ConnectReturns() {
  Net.SetJoinCheck([this](const std::string& name) -> std::optional<TRefusal> {
    if (!GameRunsHere()) return std::nullopt;
    switch (ReturnVerdict(Store.Settings, GameSeats, Net.Players(), name)) {
      case TReturnVerdict::Welcome: return std::nullopt;
      case TReturnVerdict::NameTaken: return TRefusal::NameTaken;
      case TReturnVerdict::NoSeat: return TRefusal::NoSeat;
    }
    return TRefusal::NoSeat;
  });
  // Only the player of a seat gets past the check while a game runs; the seat is
  // handed back once the join is over, not at the next move: the game may wait for it.
  connect(&Net, &TNetSession::PlayerJoined, this, [this](qint32 id, const std::string&) {
    if (!GameRunsHere() || id == Net.LocalPlayerId()) return;
    return_.Waiting.push_back(id);
    QMetaObject::invokeMethod(this, [this, id] {
      if (!GameRunsHere()) return;
      HandSeatsBack();
      SendSnapshot(id);
    }, Qt::QueuedConnection);
  });
}

bool TGameSession::ResumeHosted(const TSavedGame& saved, bool localSeatsHere) {
  if (!Net.IsHost()) return false;
  DecodeGameBlock(EncodeGameBlock(saved.Settings), Store.Settings);
  // A waiting seat's player carries a session id nobody is connected as.
  std::vector<TSessionPlayer> players = {{Net.LocalPlayerId(), Net.LocalPlayerName()}};
  for (int seat = 0; seat < kSeats; ++seat) {
    const TSeatKind kind = saved.Seats[seat].Kind;
    std::uint8_t controller = kControllerNone;
    if (kind == TSeatKind::Computer) {
      controller = kControllerComputer;
    } else if (kind == TSeatKind::Local && localSeatsHere) {
      controller = kControllerFirstName;
    } else if (kind != TSeatKind::Empty) {
      controller = static_cast<std::uint8_t>(kControllerFirstName + players.size());
      players.push_back({-(seat + 1), saved.Seats[seat].Name.Get()});
    }
    Store.Settings.PlayerController[seat] = controller;
  }
  GameSeats = TSessionSeatLists(players, Net.LocalPlayerName());
  return_ = {};
  departedSeconds_ = 0;
  UpdateRole();
  if (!PrepareDictionary()) return false;
  Resume(saved, false);
  // Nobody here was dealt this game: all follow it by snapshots.
  for (const TSessionPlayer& here : Net.Players()) {
    if (here.Id == Net.LocalPlayerId()) continue;
    const bool seated = ReturnVerdict(Store.Settings, GameSeats, {}, here.Name) == TReturnVerdict::Welcome;
    (seated ? return_.Waiting : return_.Following).push_back(here.Id);
  }
  HandSeatsBack();
  SendSnapshots();
  return true;
}

bool TGameSession::GameRunsHere() const {
  return Role == NetRole::Host && Net.IsHost() && gameOpen_ && !Game.GameOver;
}

// After the judged move is sent, once it is finished: those who follow see the game,
// and a seat still without its player passes if its time is out already.
void TGameSession::TurnBoundaryLater() {
  departedSeconds_ = 0;
  QMetaObject::invokeMethod(this, [this] {
    if (Role != NetRole::Host || !gameOpen_) return;
    SendSnapshots();
    PassForDepartedSeat();
  }, Qt::QueuedConnection);
}

void TGameSession::HandSeatsBack() {
  for (const std::int32_t id : return_.Waiting) {
    const TSessionPlayer* player = Net.FindPlayer(id);
    if (!player) continue;
    GameSeats = SeatsReturnedTo(GameSeats, player->Name, id);
    return_.Following.push_back(id);
    log_.AddMessage("*" + player->Name + " wr\xF3" "ci\xB3 do gry*", MessageColor::Blue);
  }
  return_.Waiting.clear();
}

void TGameSession::SendSnapshots() {
  std::erase_if(return_.Following, [this](std::int32_t id) { return !Net.FindPlayer(id); });
  for (const std::int32_t id : return_.Following) SendSnapshot(id);
}

void TGameSession::DealToClients() {
  for (const TSessionPlayer& player : Net.Players()) {
    if (player.Id != Net.LocalPlayerId()) return_.Following.push_back(player.Id);
  }
  SendSnapshots();
}

void TGameSession::SendSnapshot(std::int32_t id) {
  std::array<bool, kSeats> shown{};
  const std::vector<int> own = SeatsOfPlayer(Store.Settings, GameSeats, id);
  for (const int seat : own) shown[seat - 1] = true;
  if (own.empty() && Options.Connection.ObserversSeeRacks) shown[Game.CurrentSeat - 1] = true;
  const TGameSnapshot snapshot = TakeSnapshot(Game, Record, Store.Settings, GameSeats, shown);
  for (const TWireBytes& message : EncodeNetSnapshot(snapshot)) Net.SendToPlayer(id, message);
}

void TGameSession::ReceiveSnapshot(std::span<const std::uint8_t> message) {
  if (Role != NetRole::Client) return;
  if (const auto snapshot = return_.Parts.Feed(message)) ApplySnapshot(*snapshot);
}

void TGameSession::ApplySnapshot(const TGameSnapshot& snapshot) {
  const bool opening = !gameOpen_;
  const bool endsNow = snapshot.Game.GameOver && (opening || !Game.GameOver);
  DecodeGameBlock(EncodeGameBlock(snapshot.Settings), Store.Settings);
  GameSeats = SnapshotSeatLists(snapshot, Net.LocalPlayerName());
  const std::uint8_t firstSeat = FirstSeatShown(snapshot, opening ? 0 : Record.FirstSeat);
  if (opening) {
    Record = TGameRecord{};
    Record.FirstSeat = firstSeat;
    Record.Lines = snapshot.Lines;  // shown as the game goes on
  } else {
    FollowRecord(snapshot.Lines, firstSeat);
  }
  CancelBlankDialog();
  EndTileDrag();
  StopGameTimer();
  TGameContext ctx = Context();
  RestorePosition(ctx, snapshot.Game, false);
  if (opening) {
    log_.AddMessage(return_.Starting ? "*Gra rozpocz\xEAta*" : "*Powr\xF3t do gry*", MessageColor::Blue);
    return_.Starting = false;
    OpenGameWindow(GameWindowStart(ctx));
    ContinueRestoredGame(ctx);
  } else {
    ContinueTurn(ctx);
  }
  if (std::find(snapshot.Game.NewTiles.begin(), snapshot.Game.NewTiles.end(), 1) != snapshot.Game.NewTiles.end()) {
    StartNewWordsFlash();
  }
  if (endsNow) {
    log_.AddMessage("Koniec gry", MessageColor::Maroon);
    ShowResults();
  }
}

// The record as the host keeps it: new lines told one by one (a refusal's note stays
// under its move's line), a different one afresh.
void TGameSession::FollowRecord(const std::vector<std::string>& lines, std::uint8_t firstSeat) {
  const std::vector<std::string>& kept = Record.Lines;
  if (lines.size() < kept.size() || !std::equal(kept.begin(), kept.end(), lines.begin())) {
    Record = TGameRecord{};
    RecordCleared();
  }
  Record.FirstSeat = firstSeat;
  for (std::size_t i = Record.Lines.size(); i < lines.size(); ++i) {
    Record.Lines.push_back(lines[i]);
    RecordLineAdded(lines[i]);
  }
}

}  // namespace kem
