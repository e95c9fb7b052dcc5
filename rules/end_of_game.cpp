/*
 * Decides when a game is over and settles the scores from the tiles left on the racks. The bonus
 * for going out and the deduction for tiles left are separate steps: AwardGoingOut has to run
 * before EndGame, which only deducts and then shows the results. FinalStandings changes nothing;
 * it reads the settled scores and works out again, through EndAdjustment, how much of each came
 * from the end.
 */
#include "rules/end_of_game.h"

#include <algorithm>

#include "rules/turn_support.h"

namespace kem {

bool EndsByDoublePass(const TGameSettings& settings, const TGameState& game) {
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (SeatInPlay(settings, seat) && game.Player(seat).ConsecutivePasses < 2) return false;
  }
  return true;
}

int SeatGoneOut(const TGameSettings& settings, const TGameState& game) {
  if (game.BagCount != 0) return 0;
  for (int seat = 1; seat <= kSeats; ++seat) {
    const TRack& rack = game.Player(seat).Rack;
    const bool empty = std::all_of(rack.begin(), rack.end(), [](std::uint8_t t) { return t == kNoTile; });
    if (SeatInPlay(settings, seat) && empty) return seat;
  }
  return 0;
}

std::int32_t RackValue(const TRack& rack) {
  std::int32_t value = 0;
  for (const std::uint8_t tile : rack) {
    if (tile <= kLetterCount) value += LetterValue(tile);
  }
  return value;
}

void AwardGoingOut(TGameState& game, const TGameSettings& settings, int seatOut) {
  for (int seat = 1; seat <= kSeats; ++seat) {
    // The seat gone out is counted too, but its empty rack adds 0.
    if (SeatInPlay(settings, seat)) game.Player(seatOut).Score += RackValue(game.Player(seat).Rack);
  }
}

std::int32_t EndAdjustment(const TGameState& game, const TGameSettings& settings, int seat) {
  std::int32_t adjustment = -RackValue(game.Player(seat).Rack);
  // With 5 and 7 points left on two other racks, the seat gone out gets 0 + 5 + 7 = 12, and those
  // seats get -5 and -7.
  if (SeatGoneOut(settings, game) != seat) return adjustment;
  for (int other = 1; other <= kSeats; ++other) {
    if (SeatInPlay(settings, other)) adjustment += RackValue(game.Player(other).Rack);
  }
  return adjustment;
}

void EndGame(TGameContext& ctx) {
  TGameState& game = ctx.Game;
  game.GameOver = true;
  ctx.Log.AddMessage("Koniec gry", MessageColor::Maroon);
  AppendRecordLine(ctx, ": ---");
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!SeatInPlay(ctx.Settings, seat)) continue;
    TPlayerState& player = game.Player(seat);
    // Deducted before the line is written, so the record shows the settled score.
    player.Score -= RackValue(player.Rack);
    AppendRecordLine(ctx, FinalLine(player.Score, player.Rack));
  }
  ctx.Host.StopGameTimer();
  ctx.Host.UpdatePlayerPanels();
  game.Paused = false;
  ctx.Host.EndTileDrag();
  const int seat = game.LocalMove.Seat;
  // Seat 0 means the local record belongs to no seat, so there is nothing to reset.
  if (seat >= 1 && seat <= kSeats) ResetMoveRecord(game.LocalMove, game, seat);
  ctx.Host.RedrawBoard();
  ctx.Host.ShowResults();
}

std::vector<TStanding> FinalStandings(const TGameState& game, const TGameSettings& settings) {
  std::vector<TStanding> standings;
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!SeatInPlay(settings, seat)) continue;
    standings.push_back({seat, 0, game.Player(seat).Score, false, EndAdjustment(game, settings, seat)});
  }
  std::stable_sort(standings.begin(), standings.end(),
                   [](const TStanding& a, const TStanding& b) { return a.Score > b.Score; });
  // Comparing neighbours is enough because the list is sorted: scores 90, 80, 80, 70 get places 1,
  // 2, 2, 3.
  for (std::size_t i = 0; i < standings.size(); ++i) {
    TStanding& entry = standings[i];
    const bool sharesPlace = i > 0 && entry.Score == standings[i - 1].Score;
    entry.Position = i == 0 ? 1 : standings[i - 1].Position + (sharesPlace ? 0 : 1);
    entry.Winner = entry.Score == standings.front().Score;
  }
  return standings;
}

}  // namespace kem
