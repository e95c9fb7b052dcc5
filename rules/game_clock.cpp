/*
 * Counts down the clocks of the current seat and forces its move once either runs out. GameTick
 * drives this both from the timer and at a turn's start; the move itself goes out through
 * SubmitLocalMove or the computer thread. A limit of 0 means none, so each test of a clock also
 * tests its limit.
 */
#include "rules/game_clock.h"

#include "rules/turn_cycle.h"

namespace kem {

namespace {

inline constexpr std::int32_t kFlashSeconds = 10;

bool NearTheEnd(const TGameState& game, const TPlayerState& player) {
  return (game.MoveLimit > 0 && player.MoveClock <= kFlashSeconds) ||
         (game.GameLimit > 0 && player.GameClock <= kFlashSeconds);
}

void ForceMove(TGameContext& ctx) {
  const int seat = ctx.Game.CurrentSeat;
  if (IsLocalSeat(ctx.Settings, ctx.Seats, seat)) {
    // Closed first, so the dialog does not stay open over a move already submitted.
    ctx.Host.CancelBlankDialog();
    SubmitLocalMove(ctx, false);
  } else if (ComputerSeat(ctx.Settings, seat) && ctx.Host.ComputerRunning()) {
    ctx.Host.TerminateComputer();  // its best move so far arrives through ComputerMoveDone
  }
  // A seat played at another computer is forced by that computer's own clock.
}

}  // namespace

std::int32_t MoveLimitFor(std::uint8_t timeForMove) {
  // Choice 0 gives 30 s and choice 9 gives (9 + 1) * 30 = 300 s.
  return timeForMove < kTimeForMoveUnlimited ? (timeForMove + 1) * 30 : 0;
}

std::int32_t GameLimitFor(std::uint8_t timeForGame) {
  // Choice 11 gives 12 * 300 = 3600 s.
  return timeForGame < kTimeForGameUnlimited ? (timeForGame + 1) * 300 : 0;
}

bool TimeIsUp(const TGameState& game) {
  const TPlayerState& player = game.Player(game.CurrentSeat);
  return (game.MoveLimit > 0 && player.MoveClock <= 0) ||
         (game.GameLimit > 0 && player.GameClock <= 0);
}

void GameTick(TGameContext& ctx, bool realTick) {
  TGameState& game = ctx.Game;
  if (game.WaitingForHost || game.GameOver || game.Paused) return;
  // Tested before counting, so a clock that goes from 1 to 0 in this tick forces the move at the
  // next one.
  if (TimeIsUp(game)) {
    ForceMove(ctx);
  } else if (realTick) {
    TPlayerState& player = game.Player(game.CurrentSeat);
    if (game.MoveLimit > 0) --player.MoveClock;
    // The clock is counted down only under a game limit, as && skips the decrement otherwise.
    if (game.GameLimit > 0 && --player.GameClock == 0) {
      // Said once, when it happens: from now on the seat's every turn is a pass.
      ctx.Log.AddMessage("Czas gry min\xB9\xB3: ruchy gracza " + SeatName(ctx.Settings, ctx.Seats, game.CurrentSeat) +
                             " to teraz pasy",
                         MessageColor::Maroon);
    }
    if (IsLocalSeat(ctx.Settings, ctx.Seats, game.CurrentSeat) && NearTheEnd(game, player)) {
      ctx.Host.FlashOkButton();
    }
  }
  ctx.Host.UpdatePlayerPanels();
}

bool TogglePause(TGameContext& ctx) {
  TGameState& game = ctx.Game;
  if (ctx.Role != NetRole::None || game.WaitingForHost || game.GameOver) return game.Paused;
  game.Paused = !game.Paused;
  if (game.Paused) {
    ctx.Host.StopGameTimer();
    ctx.Log.AddMessage("Gra wstrzymana", MessageColor::Blue);
    if (ctx.Host.ComputerRunning()) ctx.Host.SuspendComputer();
  } else {
    ctx.Host.StartGameTimer();
    ctx.Log.AddMessage("Gra wznowiona", MessageColor::Blue);
    if (ctx.Host.ComputerRunning()) ctx.Host.ResumeComputer();
  }
  ctx.Host.RedrawBoard();
  return game.Paused;
}

}  // namespace kem
