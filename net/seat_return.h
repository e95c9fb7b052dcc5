// A player coming back into a running network game: who may, and the game's seats
// handed to the new connection.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "net/session_seats.h"

namespace kem {

enum class TReturnVerdict {
  Welcome,    // the person of a seat whose player is gone from the session
  NameTaken,  // somebody in the session carries the name
  NoSeat,     // no seat of the game has a player of that name
};

// Who may join the session while the game with `settings` and `seats` runs: only
// under the name of one of its seats' players, and only while nobody in the
// session (`connected`) carries that name.
TReturnVerdict ReturnVerdict(const TGameSettings& settings, const TSessionSeatLists& seats,
                             const std::vector<TSessionPlayer>& connected, std::string_view name);

// The game's seats with the player called `name` now at session id `id`.
TSessionSeatLists SeatsReturnedTo(const TSessionSeatLists& seats, std::string_view name, std::int32_t id);

// Seats 1..4 that the player with session id `id` plays in the game.
std::vector<int> SeatsOfPlayer(const TGameSettings& settings, const TSessionSeatLists& seats, std::int32_t id);

}  // namespace kem
