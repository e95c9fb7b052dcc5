/*
 * Puts a game back at a stored position and sets it going again. RestorePosition has to come
 * first: ContinueTurn reads the turn, pause and end flags it sets.
 */
#include "rules/game_restore.h"

#include "rules/turn_support.h"

namespace kem {

void RestorePosition(TGameContext& ctx, const TGameState& position, bool paused) {
  TGameState& game = ctx.Game;
  game = position;
  game.WaitingForHost = false;
  game.Paused = paused && !game.GameOver;
  game.BadWords.clear();
  game.MoveText.clear();
  const int local = FirstLocalSeat(ctx, game.CurrentSeat);
  // With no seat at this computer it becomes an observer, and the local record goes to the current
  // seat.
  game.Observer = local == 0;
  game.LocalMove = TMoveRecord{};
  ResetMoveRecord(game.LocalMove, game, game.Observer ? game.CurrentSeat : local);
}

void ContinueRestoredGame(TGameContext& ctx) {
  ctx.Host.RecordCleared();
  for (const std::string& line : ctx.Record.Lines) ctx.Host.RecordLineAdded(line);
  ContinueTurn(ctx);
}

void ContinueTurn(TGameContext& ctx) {
  TGameState& game = ctx.Game;
  if (!game.GameOver) {
    if (!game.Paused) ctx.Host.StartGameTimer();
    if (ctx.Role != NetRole::Client && ComputerSeat(ctx.Settings, game.CurrentSeat)) {
      StartComputerTurn(ctx, game.CurrentSeat);
      // Started, then suspended, so that a later TogglePause finds a search to resume.
      if (game.Paused) ctx.Host.SuspendComputer();
    }
  }
  ctx.Host.UpdatePlayerPanels();
  ctx.Host.RedrawBoard();
}

}  // namespace kem
