// Players coming back into a running network game: the host's door and hand-over,
// and a client's game following the host's snapshots.
#include <algorithm>

#include "app/program.h"
#include "net/seat_return.h"
#include "rules/game_restore.h"
#include "rules/game_setup.h"
#include "screen/form_game.h"
#include "settings/settings_layout.h"

namespace kem {

// Sets up both ends of a return: the check that answers a joining name, where nullopt lets it in,
// and the list of ids that wait for a seat.
void TFormGame::ConnectReturns() {
  program_.Session.SetJoinCheck([this](const std::string& name) -> std::optional<TRefusal> {
    // Without a running game here this check refuses nobody.
    if (!GameRunsHere()) return std::nullopt;
    switch (ReturnVerdict(program_.Store.Settings, program_.GameSeats, program_.Session.Players(), name)) {
      case TReturnVerdict::Welcome: return std::nullopt;
      case TReturnVerdict::NameTaken: return TRefusal::NameTaken;
      case TReturnVerdict::NoSeat: return TRefusal::NoSeat;
    }
    return TRefusal::NoSeat;
  });
  // Only the player of a seat gets past the check while a game runs.
  connect(&program_.Session, &TNetSession::PlayerJoined, this, [this](qint32 id, const std::string&) {
    // The id only waits here; HandSeatsBack changes the seat lists later, so a join does not alter
    // them in mid-turn.
    if (GameRunsHere() && id != program_.Session.LocalPlayerId()) return_.Waiting.push_back(id);
  });
}

bool TFormGame::GameRunsHere() const {
  return program_.Role == NetRole::Host && program_.Session.IsHost() && isVisible() &&
         !program_.Game.GameOver;
}

// After the judged move is sent, once it is finished: the seats go back to players
// who returned, those who follow see the game, and a seat still without its player
// passes.
void TFormGame::TurnBoundaryLater() {
  QMetaObject::invokeMethod(this, [this] {
    if (program_.Role != NetRole::Host || !isVisible()) return;
    // The order matters: handing back adds the returned ids to Following before the snapshots are
    // sent, and puts them in the seat lists before the pass looks for an absent player.
    HandSeatsBack();
    SendSnapshots();
    PassForDepartedSeat();
  }, Qt::QueuedConnection);
}

void TFormGame::HandSeatsBack() {
  for (const std::int32_t id : return_.Waiting) {
    const TSessionPlayer* player = program_.Session.FindPlayer(id);
    // A player who left again while waiting is skipped, and the clear below forgets the id.
    if (!player) continue;
    program_.GameSeats = SeatsReturnedTo(program_.GameSeats, player->Name, id);
    return_.Following.push_back(id);
    program_.Log.AddMessage("*" + player->Name + " wr\xF3" "ci\xB3 do gry*", MessageColor::Blue);
  }
  return_.Waiting.clear();
}

void TFormGame::SendSnapshots() {
  TNetSession& session = program_.Session;
  std::erase_if(return_.Following, [&session](std::int32_t id) { return !session.FindPlayer(id); });
  const TGameSettings& settings = program_.Store.Settings;
  for (const std::int32_t id : return_.Following) {
    std::array<bool, kSeats> shown{};
    // Seats count from 1 and the array from 0: a player with seat 3 sets shown[2]. The flags
    // depend on the player, so each id gets a snapshot of its own.
    for (const int seat : SeatsOfPlayer(settings, program_.GameSeats, id)) shown[seat - 1] = true;
    const TGameSnapshot snapshot =
        TakeSnapshot(program_.Game, program_.Record, settings, program_.GameSeats, shown);
    for (const TWireBytes& message : EncodeNetSnapshot(snapshot)) session.SendToPlayer(id, message);
  }
}

void TFormGame::ReceiveSnapshot(std::span<const std::uint8_t> message) {
  if (program_.Role != NetRole::Client) return;
  // Feed yields a snapshot only when one is complete; until then the game here stays as it is.
  if (const auto snapshot = return_.Parts.Feed(message)) ApplySnapshot(*snapshot);
}

void TFormGame::ApplySnapshot(const TGameSnapshot& snapshot) {
  const bool opening = !isVisible();
  // Read before the window opens and the position is restored. A second snapshot of a finished
  // game finds the window visible and the game already over here, so the results are not shown
  // twice.
  const bool endsNow = snapshot.Game.GameOver && (opening || !program_.Game.GameOver);
  DecodeGameBlock(EncodeGameBlock(snapshot.Settings), program_.Store.Settings);
  program_.GameSeats = SnapshotSeatLists(snapshot, program_.Session.LocalPlayerName());
  program_.Record = TGameRecord{};
  program_.Record.Lines = snapshot.Lines;
  CancelBlankDialog();
  EndTileDrag();
  StopGameTimer();
  TGameContext ctx = Context();
  RestorePosition(ctx, snapshot.Game, false);
  return_.FollowsHost = true;
  if (opening) {
    program_.Log.AddMessage("*Powr\xF3t do gry*", MessageColor::Blue);
    OpenGameWindow(GameWindowStart(ctx));
  }
  ContinueRestoredGame(ctx);
  if (std::find(snapshot.Game.NewTiles.begin(), snapshot.Game.NewTiles.end(), 1) != snapshot.Game.NewTiles.end()) {
    StartNewWordsFlash();
  }
  if (endsNow) {
    program_.Log.AddMessage("Koniec gry", MessageColor::Maroon);
    ShowResults();
  }
}

}  // namespace kem
