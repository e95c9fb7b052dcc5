// The game window's messages to the other players of a network session, and the
// host's pass for a seat whose player has left.
#include "app/program.h"
#include "menu/form_menu2.h"
#include "net/net_messages.h"
#include "rules/turn_cycle.h"
#include "screen/form_game.h"

namespace kem {

// The proposal carries no record line; the fourth field stays empty, while SendMoveApplied fills
// it.
void TFormGame::SendMoveProposal(const TMoveRecord& record, std::int32_t gameClock) {
  program_.Session.SendToAll(EncodeNetMove({TMoveKind::mvProposal, record, gameClock, {}}));
}

void TFormGame::SendMoveApplied(const TMoveRecord& record, std::int32_t gameClock,
                                std::string_view line) {
  program_.Session.SendToAll(
      EncodeNetMove({TMoveKind::mvApplied, record, gameClock, std::string(line)}));
  // Queued, so seats are handed back and snapshots sent only once the code that called this has
  // returned to the event loop; the move itself is sent first.
  TurnBoundaryLater();
}

void TFormGame::SendReport(ReportKind kind, std::string_view text) {
  program_.Session.SendToAll(EncodeNetText({static_cast<TTextKind>(kind), std::string(text)}));
}

void TFormGame::SendStart(std::uint32_t seed) {
  program_.Session.SendToAll(EncodeNetControl({TControlCode::ctStart, seed}));
}

void TFormGame::SendEnd() { program_.Session.SendToAll(EncodeNetControl({TControlCode::ctEnd, 0})); }

void TFormGame::LeaveSession() {
  program_.Session.Close();
  windows_.Menu->RefreshMenu();
}

// Queued on this window: the pass runs from the event loop, not inside the caller, and is dropped
// if the window is destroyed first.
void TFormGame::PassForDepartedSeatLater() {
  QMetaObject::invokeMethod(this, [this] { PassForDepartedSeat(); }, Qt::QueuedConnection);
}

void TFormGame::PassForDepartedSeat() {
  const TGameState& game = program_.Game;
  // Tested when the queued call runs, since the window may have closed or the game ended after it
  // was posted.
  if (program_.Role != NetRole::Host || !isVisible() || !Timer->isActive() || game.GameOver) return;
  const std::int32_t player =
      SeatPlayerId(program_.Store.Settings, program_.GameSeats, game.CurrentSeat);
  // No pass for a seat with id 0, nor while the seat's player is still found in the session.
  if (player == 0 || program_.Session.FindPlayer(player)) return;
  TMoveRecord pass{};
  ResetMoveRecord(pass, game, game.CurrentSeat);
  TGameContext ctx = Context();
  ApplyMoveRecord(ctx, pass);
}

}  // namespace kem
