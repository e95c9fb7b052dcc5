/*
 * Turns the menu's settings into a running game. StartGame makes the checks that can fail before
 * it changes the game, then seeds the generator, picks the first seat, deals, writes the head of
 * the record and opens the window. The generator is drawn from in a fixed order, the first seat
 * before the shuffle, so one seed with the same settings gives host and client the same deal.
 * Later steps read CurrentSeat and the two time limits from the game state, so these are set
 * early.
 */
#include "rules/game_setup.h"

#include "rules/game_clock.h"
#include "rules/move_history.h"
#include "rules/seats.h"
#include "rules/turn_support.h"

namespace kem {

namespace {

int CountSeatsInPlay(const TGameSettings& settings) {
  int count = 0;
  for (int seat = 1; seat <= kSeats; ++seat) count += SeatInPlay(settings, seat);
  return count;
}

// The seat at `position` (from 0) among the seats in play, in seat order.
int SeatInPlayAt(const TGameSettings& settings, int position) {
  for (int seat = 1; seat <= kSeats; ++seat) {
    // Only a seat in play counts position down, because && skips the decrement for the others.
    // With seats 1, 3 and 4 in play and position 1, seat 1 lowers it to 0 and seat 3 is returned.
    if (SeatInPlay(settings, seat) && position-- == 0) return seat;
  }
  return 0;
}

// Runs before the deal, so it marks every slot as in the rack without looking at the tiles. With
// no local seat the player observes, and the record takes the seat on turn instead of 0.
void HandFirstLocalMove(TGameContext& ctx) {
  TGameState& game = ctx.Game;
  const int local = FirstLocalSeat(ctx, game.CurrentSeat);
  game.Observer = local == 0;
  game.LocalMove.Seat = static_cast<std::uint8_t>(game.Observer ? game.CurrentSeat : local);
  for (int i = 0; i < kRackSize; ++i) {
    game.LocalMove.Slots[i].State = kSlotInRack;
    game.LocalMove.Slots[i].X = static_cast<std::uint8_t>(i);
  }
  game.LocalMove.BlankLetters.fill(0);
}

}  // namespace

TGameWindowStart GameWindowStart(const TGameContext& ctx) {
  const bool session = ctx.Role != NetRole::None;
  TGameWindowStart start;
  start.Title = session ? ctx.Seats.LocalPlayerName() : "Gracz";
  if (ctx.Game.Observer) start.Title += " (Obserwator)";
  // The last literal is split because c is a hexadecimal digit and would otherwise be read as part
  // of the escape.
  start.ExitCaption = ctx.Role == NetRole::Client ? "Wyjd\x9F" : "Zako\xF1" "cz";
  start.PauseEnabled = !session;
  start.MoveLimit = ctx.Game.MoveLimit;
  return start;
}

namespace {

void DealBoardAndRacks(TGameState& game, const TGameSettings& settings) {
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) game.FieldKinds[FieldIndex(x, y)] = LayoutFieldKind(x, y);
  }
  game.Letters.fill(0);
  game.NewTiles.fill(0);
  FillBag(game);
  ShuffleBag(game);
  for (int seat = 1; seat <= kSeats; ++seat) {
    TPlayerState& player = game.Player(seat);
    player.ExchangesLeft = 3;
    player.ConsecutivePasses = 0;
    player.Score = 0;
    const bool inPlay = SeatInPlay(settings, seat);
    if (inPlay) {
      for (std::uint8_t& place : player.Rack) place = DrawTile(game);
    }
    player.GameClock = inPlay ? game.GameLimit : 0;
    player.MoveClock = inPlay ? game.MoveLimit : 0;
  }
}

void WriteRecordHead(TGameContext& ctx) {
  ctx.Record.Lines.clear();
  ctx.Record.HintsUsed = {};
  ctx.Record.FirstSeat = ctx.Game.CurrentSeat;
  ctx.Host.RecordCleared();
  for (const int seat : TurnOrder(ctx.Settings, ctx.Game.CurrentSeat)) {
    AppendRecordLine(ctx, HeadLine(SeatName(ctx.Settings, ctx.Seats, seat)));
  }
}

}  // namespace

bool StartGame(TGameContext& ctx, std::uint32_t seed) {
  TGameState& game = ctx.Game;
  ctx.Host.RefreshMenu();
  const int seatsInPlay = CountSeatsInPlay(ctx.Settings);
  if (seatsInPlay == 0) {
    ctx.Host.ShowMessage("Potrzebny przynajmniej jeden gracz");
    return false;
  }
  if (ctx.Role != NetRole::Client && !ctx.Host.PrepareDictionary()) return false;
  game.Random.Seed = seed;
  if (ctx.Role == NetRole::Host) ctx.Host.SendStart(seed);
  ctx.Log.AddMessage("*Gra rozpocz\xEAta*", MessageColor::Blue);

  game.MoveLimit = MoveLimitFor(ctx.Settings.TimeForMove);
  game.GameLimit = GameLimitFor(ctx.Settings.TimeForGame);
  const int first = static_cast<int>(game.Random.Random(static_cast<std::uint32_t>(seatsInPlay)));
  game.CurrentSeat = static_cast<std::uint8_t>(SeatInPlayAt(ctx.Settings, first));
  HandFirstLocalMove(ctx);
  game.GameOver = false;
  game.WaitingForHost = false;
  game.Paused = false;
  DealBoardAndRacks(game, ctx.Settings);
  WriteRecordHead(ctx);
  // Copies the whole state and notes the number of record lines, so it has to follow both the deal
  // and the head.
  BeginMoveHistory(ctx.Record, game, seed);

  ctx.Host.OpenGameWindow(GameWindowStart(ctx));
  ctx.Host.StartGameTimer();
  if (ctx.Role != NetRole::Client && ComputerSeat(ctx.Settings, game.CurrentSeat)) {
    StartComputerTurn(ctx, game.CurrentSeat);
  }
  return true;
}

}  // namespace kem
