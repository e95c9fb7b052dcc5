/*
 * Copies a live game into a TSavedGame and puts a saved one back into play. Capturing works out
 * each seat's kind at that moment. Going back runs in order: SavedSeatKinds proposes who plays
 * each seat, SeatSavedGame writes the choice into the settings and names, then ResumeGame restores
 * the record and position. ResumeGame reads nothing from the saved settings, so SeatSavedGame must
 * have run before it.
 */
#include "savegame/saved_game.h"

#include <algorithm>

#include "rules/game_restore.h"
#include "rules/game_setup.h"

namespace kem {
namespace {

TSeatKind KindOf(const TGameContext& ctx, int seat) {
  if (!SeatInPlay(ctx.Settings, seat)) return TSeatKind::Empty;
  if (ComputerSeat(ctx.Settings, seat)) return TSeatKind::Computer;
  return IsLocalSeat(ctx.Settings, ctx.Seats, seat) ? TSeatKind::Local : TSeatKind::Remote;
}

// A person's controller is kControllerFirstName plus the name's place in `names`, so reordering
// the list later would give seats to other people. Seats with equal names share one controller.
// With two names listed, a new third one gets kControllerFirstName + 2.
std::uint8_t NameController(const TPlayerName& name, std::vector<TPlayerName>& names) {
  const std::string text = name.Get();
  auto found = std::find_if(names.begin(), names.end(),
                            [&](const TPlayerName& n) { return n.Get() == text; });
  if (found == names.end()) {
    // Growing the vector may move its storage and invalidate `found`, so it is taken again from
    // the end.
    names.emplace_back().Set(text);
    found = names.end() - 1;
  }
  return static_cast<std::uint8_t>(kControllerFirstName + (found - names.begin()));
}

}  // namespace

TSavedGame CaptureGame(const TGameContext& ctx) {
  TSavedGame saved;
  saved.Settings = ctx.Settings;
  for (int seat = 1; seat <= kSeats; ++seat) {
    TSavedSeat& place = saved.Seats[seat - 1];
    place.Kind = KindOf(ctx, seat);
    place.Name.Set(SeatName(ctx.Settings, ctx.Seats, seat));
  }
  saved.NetworkHost = ctx.Role == NetRole::Host;
  saved.Game = ctx.Game;
  saved.Record = ctx.Record;
  return saved;
}

std::array<TSeatKind, kSeats> SavedSeatKinds(const TSavedGame& saved) {
  std::array<TSeatKind, kSeats> kinds{};
  for (int i = 0; i < kSeats; ++i) {
    const TSeatKind kind = saved.Seats[i].Kind;
    kinds[i] = kind == TSeatKind::Remote ? TSeatKind::Computer : kind;
  }
  return kinds;
}

void SeatSavedGame(const TSavedGame& saved, const std::array<TSeatKind, kSeats>& playedBy,
                   TGameSettings& settings, std::vector<TPlayerName>& names) {
  for (int i = 0; i < kSeats; ++i) {
    std::uint8_t& controller = settings.PlayerController[i];
    switch (playedBy[i]) {
      case TSeatKind::Empty: controller = kControllerNone; break;
      case TSeatKind::Computer: controller = kControllerComputer; break;
      // Local and Remote alike become a named person at this computer.
      default: controller = NameController(saved.Seats[i].Name, names); break;
    }
  }
  // Counts the whole list, including names that no seat uses.
  settings.PlayersCount = static_cast<std::int32_t>(names.size());
  settings.Dictionary = saved.Settings.Dictionary;
  settings.CPULevel = saved.Settings.CPULevel;
  settings.TimeForGame = saved.Settings.TimeForGame;
  settings.TimeForMove = saved.Settings.TimeForMove;
  settings.DisabledWords = saved.Settings.DisabledWords;
}

void ResumeGame(TGameContext& ctx, const TSavedGame& saved, bool paused) {
  ctx.Record = saved.Record;
  RestorePosition(ctx, saved.Game, paused);
  ctx.Log.AddMessage("*Gra wczytana*", MessageColor::Blue);
  ctx.Host.OpenGameWindow(GameWindowStart(ctx));
  ContinueRestoredGame(ctx);
}

}  // namespace kem
