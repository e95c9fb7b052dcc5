/*
 * Turns the index a seat stores into a choice text, a player or a session id, with the player
 * lookups going through PlayerAt.
 */
#include "net/session_seats.h"

namespace kem {

const TSessionPlayer* TSessionSeatLists::PlayerAt(int index) const {
  // Players follow the fixed entries, so kControllerFirstName itself is players_[0]. The pointer
  // returned lasts no longer than this list.
  const int position = index - kControllerFirstName;
  if (position < 0 || position >= static_cast<int>(players_.size())) return nullptr;
  return &players_[static_cast<std::size_t>(position)];
}

std::string TSessionSeatLists::ChoiceText(int index) const {
  if (index == kControllerNone) return "Brak";
  if (index == kControllerComputer) return "Komputer";
  const TSessionPlayer* player = PlayerAt(index);
  return player ? player->Name : std::string();
}

std::int32_t TSessionSeatLists::PlayerId(int index) const {
  const TSessionPlayer* player = PlayerAt(index);
  return player ? player->Id : 0;
}

std::int32_t SeatPlayerId(const TGameSettings& settings, const TSessionSeatLists& lists, int seat) {
  // Seats count from 1 and the array from 0; a seat out of range gives 0, like one without a
  // player.
  if (seat < 1 || seat > static_cast<int>(settings.PlayerController.size())) return 0;
  return lists.PlayerId(settings.PlayerController[static_cast<std::size_t>(seat - 1)]);
}

}  // namespace kem
