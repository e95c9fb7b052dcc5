// The program messages that arrive from the session. Nothing from the wire is taken
// on trust: what does not decode is dropped, only the host may send settings,
// starts, ends, judged moves and reports, and a proposal counts only from the peer
// that plays the seat whose turn it is.
#include "menu/form_menu2.h"

#include "app/program.h"
#include "net/net_messages.h"
#include "net/peer_text.h"
#include "rules/move_record_check.h"
#include "rules/turn_cycle.h"
#include "rules/turn_support.h"
#include "screen/form_game.h"
#include "settings/form_about.h"
#include "settings/form_options.h"
#include "settings/settings_defaults.h"

namespace kem {

void TFormMenu2::MessageArrived(std::int32_t senderId, const TWireBytes& message) {
  const auto kind = NetMessageKind(message);
  if (!kind) return;
  const bool fromHost = senderId == kHostPlayerId && program_.Role == NetRole::Client;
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
      if (fromHost) windows_.Game->ReceiveSnapshot(message);
      return;
  }
}

void TFormMenu2::ReceiveMove(std::int32_t senderId, std::span<const std::uint8_t> message) {
  const auto move = DecodeNetMove(message);
  if (!move || !windows_.Game->isVisible()) return;
  TGameContext ctx = windows_.Game->Context();
  if (move->Kind == TMoveKind::mvApplied) {
    // A player brought back has no bag to draw from: the host's snapshot follows.
    if (senderId == kHostPlayerId && !windows_.Game->FollowsHost()) {
      ClientMoveApplied(ctx, move->Record, move->GameClock, move->Line);
    }
    return;
  }
  // A proposal: the host judges it only from the player of the seat on turn, and
  // only when it names tiles that seat really holds.
  const TGameState& game = program_.Game;
  if (program_.Role != NetRole::Host || move->Record.Seat != game.CurrentSeat ||
      SeatPlayerId(program_.Store.Settings, program_.GameSeats, game.CurrentSeat) != senderId ||
      !MoveRecordFits(move->Record, game, false)) {
    return;
  }
  HostMoveProposal(ctx, move->Record, move->GameClock);
}

void TFormMenu2::ReceiveText(std::int32_t senderId, std::span<const std::uint8_t> message) {
  const auto text = DecodeNetText(message);
  if (!text) return;
  if (text->Kind == TTextKind::ntChat) {
    if (const TSessionPlayer* sender = program_.Session.FindPlayer(senderId)) {
      // One line whatever it holds: a line break could forge another's line.
      program_.Log.AddMessage("<" + sender->Name + "> " + PrintableText(text->Text),
                              MessageColor::Black);
      windows_.Game->ChatLineArrived();
    }
    return;
  }
  if (senderId != kHostPlayerId || program_.Role != NetRole::Client) return;
  TGameContext ctx = windows_.Game->Context();
  ShowReport(ctx, static_cast<ReportKind>(text->Kind), text->Text);
}

void TFormMenu2::ReceiveSettings(std::span<const std::uint8_t> message) {
  const auto settings = DecodeNetSettings(message);
  // The seats of a running game stay as they started.
  if (!settings || windows_.Game->isVisible()) return;
  if (!settings->SameVersion(SettingsVersion)) {
    program_.Log.AddMessage("*Potrzebna wersja: " + settings->Version.Get() + "*", MessageColor::Blue);
    PendingDisconnect = true;
    Timer->start();
    return;
  }
  DecodeGameBlock(settings->GameBlock, program_.Store.Settings);
  RefreshMenu();
}

void TFormMenu2::ReceiveControl(std::span<const std::uint8_t> message) {
  const auto control = DecodeNetControl(message);
  if (!control) return;
  if (control->Code == TControlCode::ctEnd) return StopNetworkGame();
  if (windows_.Options->isVisible()) windows_.Options->Bt_CancelClick();
  if (windows_.About->isVisible()) windows_.About->Bt_OKClick();
  windows_.Game->StartNewGame(control->Seed);
}

}  // namespace kem
