/*
 * Turns the game state into display texts and changes nothing in it. PlayerPanels fills one panel
 * a seat, also for seats not in play, and MoveTimeBar looks only at the seat on turn.
 */
#include "rules/player_panels.h"

#include <algorithm>

namespace kem {

namespace {

std::string TwoDigits(std::int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string GameClockText(std::int32_t seconds) {
  // Held at zero because a negative remainder would keep its sign: -5 would end in "0-5".
  seconds = std::max(seconds, 0);
  // 3725 seconds give "1:02:05": 62 whole minutes leave 2 after the hour, and 5 seconds remain.
  // The two spaces set off a move clock appended behind.
  return std::to_string(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
         TwoDigits(seconds % 60) + "  ";
}

std::string MoveClockText(std::int32_t seconds) {
  seconds = std::max(seconds, 0);
  return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

std::string PanelTip(const TGameState& game, const TGameSettings& settings, const TSeatLists& seats, int seat) {
  if (!SeatInPlay(settings, seat)) return {};
  std::string tip = SeatLabel(settings, seats, seat);
  if (ComputerSeat(settings, seat)) tip += ", " + LevelText(settings);
  if (game.BagCount == 0) tip += "\nW nawiasie: p\xB3ytki na stojaku";
  return tip;
}

}  // namespace

std::array<TPlayerPanel, kSeats> PlayerPanels(const TGameState& game, const TGameSettings& settings,
                                              const TSeatLists& seats) {
  std::array<TPlayerPanel, kSeats> panels;
  for (int seat = 1; seat <= kSeats; ++seat) {
    const TPlayerState& player = game.Player(seat);
    TPlayerPanel& panel = panels[seat - 1];
    panel.Current = seat == game.CurrentSeat;
    panel.Name = SeatName(settings, seats, seat);
    if (game.BagCount == 0 && SeatInPlay(settings, seat)) {
      panel.Name += " (" + std::to_string(TilesOn(player.Rack)) + ")";
    }
    panel.Tip = PanelTip(game, settings, seats, seat);
    panel.Points = std::to_string(player.Score);
    panel.TimeVisible = game.MoveLimit != 0 || game.GameLimit != 0;
    if (game.GameLimit > 0) panel.Time = GameClockText(player.GameClock);
    // Appended, not assigned, so that with both limits set the seat on turn shows both clocks.
    if (game.MoveLimit > 0 && panel.Current) panel.Time += MoveClockText(player.MoveClock);
  }
  return panels;
}

TMoveTimeBar MoveTimeBar(const TGameState& game) {
  TMoveTimeBar bar;
  bar.Visible = game.MoveLimit != 0 && game.LocalMove.Seat == game.CurrentSeat;
  // MoveClock holds the seconds left, so a limit of 120 with 90 on the clock gives 30 used.
  bar.Value = game.MoveLimit - game.Player(game.CurrentSeat).MoveClock;
  return bar;
}

}  // namespace kem
