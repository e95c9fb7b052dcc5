/*
 * Finds the lone person's last move and rewinds the game to the start of its turn. TakeBackTo cuts
 * the record first, then restores the position, marks the record and lets the game run on.
 */
#include "rules/take_back.h"

#include "rules/game_restore.h"
#include "rules/move_history.h"
#include "rules/turn_support.h"

namespace kem {
namespace {

// The seat of the one person at this computer when every other seat in play is the
// computer; 0 otherwise.
int LonePersonSeat(const TGameContext& ctx) {
  int person = 0;
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!SeatInPlay(ctx.Settings, seat) || ComputerSeat(ctx.Settings, seat)) continue;
    // A second person, or one who is not at this computer, rules taking back out.
    if (person != 0 || !IsLocalSeat(ctx.Settings, ctx.Seats, seat)) return 0;
    person = seat;
  }
  return person;
}

}  // namespace

std::optional<std::size_t> TakeBackPoint(const TGameContext& ctx) {
  if (ctx.Role != NetRole::None || ctx.Game.GameOver || ctx.Game.WaitingForHost) return std::nullopt;
  const int person = LonePersonSeat(ctx);
  const auto& moves = ctx.Record.Moves;
  // The test comes before the decrement, so the unsigned index stops after 0; three moves are
  // tried as 2, 1, 0.
  for (std::size_t i = moves.size(); person != 0 && i-- > 0;) {
    if (moves[i].Move.Seat == person) return i;
  }
  return std::nullopt;
}

void TakeBackTo(TGameContext& ctx, std::size_t index) {
  TGameRecord& record = ctx.Record;
  if (index >= record.Moves.size()) return;
  // A copy, because the resize below destroys the element while its position and line count are
  // still needed.
  const TPlayedMove played = record.Moves[index];
  record.Moves.resize(index);
  record.Lines.resize(played.LinesBefore);
  RestorePosition(ctx, played.Before, ctx.Game.Paused);
  // Added after the lines are cut, or the cut would remove the mark too.
  AddRecordLine(record, kTakenBackLine);
  NoteTurnStart(record, ctx.Game);
  ctx.Log.AddMessage("Cofni\xEAto ruch", MessageColor::Blue);
  ContinueRestoredGame(ctx);
  ctx.Host.MoveFinished();
}

}  // namespace kem
