/*
 * Chooses the state line by the first condition that applies: the states that bar a move come
 * first, and only then is the local record evaluated. OK is enabled by ValidText alone, so every
 * other path leaves the button off.
 */
#include "rules/state_line.h"

#include "rules/move_evaluation.h"

namespace kem {

namespace {

// Exchanges are tested before Laid, so that a move without laid tiles reads as a pass only when it
// exchanges nothing.
TStateLine ValidText(const TMoveValue& value) {
  if (value.Exchanged == 1) return {"Wymiana 1 litery", true};
  if (value.Exchanged > 1) return {"Wymiana " + std::to_string(value.Exchanged) + " liter", true};
  if (value.Laid == 0) return {"Pas", true};
  return {"Punkty: " + std::to_string(value.Score), true};
}

TStateLine RefusalText(const TGameState& game, const TMoveValue& value) {
  const TMoveRecord& record = game.LocalMove;
  if (record.Seat != game.CurrentSeat) return {"-", false};
  if (value.Exchanged > 0 && game.Player(record.Seat).ExchangesLeft == 0) {
    return {"Mo\xBF" "na wymienia\xE6 tylko 3 razy", false};
  }
  if (value.Exchanged > 0 && game.BagCount < kExchangeMinBag) {
    return {"Zosta\xB3o mniej ni\xBF 7 liter", false};
  }
  return {"Nieprawid\xB3owy ruch", false};
}

}  // namespace

TStateLine StateLine(const TGameState& game) {
  if (game.Paused) return {"Pauza", false};
  if (game.WaitingForHost) return {"Oczekiwanie na odpowied\x9F z serwera", false};
  // The literal is split because "c" is a hex digit and would be read as part of the escape before
  // it.
  if (game.GameOver) return {"Gra zako\xF1" "czona", false};
  if (game.Observer) return {"-", false};
  const TMoveValue value = PreviewMove(game, game.LocalMove);
  return value.Valid ? ValidText(value) : RefusalText(game, value);
}

}  // namespace kem
