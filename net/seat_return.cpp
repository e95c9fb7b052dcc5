/*
 * Decides whether a name may rejoin a running game and gives that player's entry a new session id,
 * so the seats keep pointing at the same person.
 */
#include "net/seat_return.h"

#include <algorithm>

#include "rules/game_state.h"
#include "rules/seats.h"

namespace kem {

TReturnVerdict ReturnVerdict(const TGameSettings& settings, const TSessionSeatLists& seats,
                             const std::vector<TSessionPlayer>& connected, std::string_view name) {
  const auto named = [name](const TSessionPlayer& player) { return player.Name == name; };
  // Checked before the seats, so a connected namesake wins even when the name does own a seat.
  if (std::any_of(connected.begin(), connected.end(), named)) return TReturnVerdict::NameTaken;
  for (int seat = 1; seat <= kSeats; ++seat) {
    const std::uint8_t controller = settings.PlayerController[seat - 1];
    // Entries below kControllerFirstName are skipped, or a person called "Komputer" would match a
    // computer's seat.
    if (controller >= kControllerFirstName && seats.ChoiceText(controller) == name) {
      return TReturnVerdict::Welcome;
    }
  }
  return TReturnVerdict::NoSeat;
}

TSessionSeatLists SeatsReturnedTo(const TSessionSeatLists& seats, std::string_view name, std::int32_t id) {
  std::vector<TSessionPlayer> players = seats.Players();
  for (TSessionPlayer& player : players) {
    // Only the id changes: seats refer to players by position, so the entries must keep their
    // order.
    if (player.Name == name) player.Id = id;
  }
  return TSessionSeatLists(std::move(players), seats.LocalPlayerName());
}

std::vector<int> SeatsOfPlayer(const TGameSettings& settings, const TSessionSeatLists& seats, std::int32_t id) {
  std::vector<int> played;
  for (int seat = 1; seat <= kSeats; ++seat) {
    // SeatPlayerId gives 0 for a seat without a player, so id 0 must not match those seats.
    if (id != 0 && SeatPlayerId(settings, seats, seat) == id) played.push_back(seat);
  }
  return played;
}

}  // namespace kem
