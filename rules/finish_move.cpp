#include "rules/finish_move.h"

#include <array>
#include <string>

#include "rules/end_of_game.h"
#include "rules/game_clock.h"
#include "rules/move_evaluation.h"
#include "rules/move_history.h"
#include "rules/turn_support.h"

namespace kem {

namespace {

// Moves the tiles as the record says: laid ones onto the board, kept ones to their
// new rack positions; refills the rack, then returns the exchanged tiles to the bag.
// A seat that neither laid nor exchanged has passed once more.
void MoveTiles(TGameState& game, const TMoveRecord& move, bool markNew) {
  TPlayerState& player = game.Player(move.Seat);
  const TRack saved = player.Rack;
  player.Rack.fill(kUnsetBlank);  // vacated
  std::array<bool, kRackSize> toBag{};
  bool passed = true;
  bool exchanged = false;
  for (int i = 0; i < kRackSize; ++i) {
    const TMoveSlot& slot = move.Slots[i];
    const std::uint8_t tile = saved[i];
    if (slot.State == kSlotOnBoard) {
      const int cell = FieldIndex(slot.X, slot.Y);
      game.Letters[cell] = tile == kBlank ? move.BlankLetters[i] : tile;
      game.FieldKinds[cell] = tile == kBlank ? kFieldBlankTile : kFieldLetterTile;
      if (markNew) game.NewTiles[cell] = 1;
      passed = false;
    } else if (slot.State == kSlotInRack) {
      player.Rack[slot.X] = tile;
    } else if (slot.State == kSlotExchange) {
      toBag[i] = true;
      passed = false;
      exchanged = true;
    }
  }
  for (std::uint8_t& place : player.Rack) {
    if (place == kUnsetBlank) place = DrawTile(game);
  }
  for (int i = 0; i < kRackSize; ++i) {
    if (toBag[i]) ReturnTile(game, saved[i]);
  }
  if (exchanged && player.ExchangesLeft > 0) --player.ExchangesLeft;
  player.ConsecutivePasses = passed ? static_cast<std::uint8_t>(player.ConsecutivePasses + 1) : 0;
}

// Checks both ways a game can end after the move of `seat`; true when it ended.
bool GameEnds(TGameContext& ctx, int seat) {
  if (EndsByDoublePass(ctx.Settings, ctx.Game)) {
    ctx.Log.AddMessage("Podw\xF3jny pas", MessageColor::Maroon);
    return true;
  }
  const int seatOut = SeatGoneOut(ctx.Settings, ctx.Game);
  if (seatOut == 0) return false;
  AwardGoingOut(ctx.Game, ctx.Settings, seatOut);
  ctx.Log.AddMessage("Gracz " + std::to_string(seat) + " wy\xB3o\xBFy\xB3 wszystkie swoje p\xB3ytki",
                     MessageColor::Maroon);
  return true;
}

// The local move record goes to the first seat at this computer from the current
// one on (the current seat on an observer); it is kept as it is when it already
// belongs there, so a rack arranged while waiting stays arranged.
void HandLocalMove(TGameContext& ctx) {
  TGameState& game = ctx.Game;
  const int seat = game.Observer ? game.CurrentSeat : FirstLocalSeat(ctx, game.CurrentSeat);
  if (seat != 0 && game.LocalMove.Seat != seat) ResetMoveRecord(game.LocalMove, game, seat);
}

void PassTurn(TGameContext& ctx, int seat) {
  TGameState& game = ctx.Game;
  if (game.LocalMove.Seat == seat) game.LocalMove.Seat = 0;
  game.CurrentSeat = static_cast<std::uint8_t>(NextSeatInPlay(ctx.Settings, seat));
  HandLocalMove(ctx);
  if (ctx.Role != NetRole::Client && ComputerSeat(ctx.Settings, game.CurrentSeat)) {
    StartComputerTurn(ctx, game.CurrentSeat);
  }
  game.Player(game.CurrentSeat).MoveClock = game.MoveLimit;
  NoteTurnStart(ctx.Record, game);
  GameTick(ctx, false);  // a seat whose game time is used up moves at once
  ctx.Host.RedrawBoard();
}

}  // namespace

void FinishMove(TGameContext& ctx, const TMoveRecord& record) {
  TGameState& game = ctx.Game;
  const TMoveRecord move = record;  // `record` may be the local move record itself
  game.WaitingForHost = false;
  NoteMovePlayed(ctx.Record, move);
  game.Player(move.Seat).Score += PreviewMove(game, move).Score;
  const bool markNew = ctx.Settings.NewWordsShow;
  if (markNew) game.NewTiles.fill(0);
  MoveTiles(game, move, markNew);
  if (markNew) ctx.Host.StartNewWordsFlash();
  if (GameEnds(ctx, move.Seat)) {
    EndGame(ctx);
  } else {
    PassTurn(ctx, move.Seat);
  }
  ctx.Host.MoveFinished();
}

}  // namespace kem
