/*
 * Answers who plays a seat from the controller index that the settings hold for it. Seats count
 * from 1 and PlayerController from 0, so the seat's range is checked before each lookup. The name
 * functions read the lists through TSeatLists, and the turn order is worked out from the settings
 * alone.
 */
#include "rules/seats.h"

#include "rules/game_state.h"

namespace kem {

std::string TLocalSeatLists::ChoiceText(int index) const {
  if (index == kControllerNone) return "Brak";
  if (index == kControllerComputer) return "Komputer";
  // An index below kControllerFirstName wraps to a huge value here, so the return tests the index
  // itself as well.
  const std::size_t name = static_cast<std::size_t>(index - kControllerFirstName);
  return index >= kControllerFirstName && name < names_.size() ? names_[name].Get() : "";
}

static bool ValidSeat(int seat) { return seat >= 1 && seat <= 4; }

bool SeatInPlay(const TGameSettings& settings, int seat) {
  return ValidSeat(seat) && settings.PlayerController[seat - 1] != kControllerNone;
}

bool ComputerSeat(const TGameSettings& settings, int seat) {
  return ValidSeat(seat) && settings.PlayerController[seat - 1] == kControllerComputer;
}

std::string SeatName(const TGameSettings& settings, const TSeatLists& lists, int seat) {
  if (!ValidSeat(seat)) return {};
  return lists.ChoiceText(settings.PlayerController[seat - 1]);
}

std::string SeatLabel(std::string_view name, int seat) {
  return std::string(name) + " (Gracz " + std::to_string(seat) + ")";
}

std::string SeatLabel(const TGameSettings& settings, const TSeatLists& lists, int seat) {
  return SeatLabel(SeatName(settings, lists, seat), seat);
}

std::vector<int> TurnOrder(const TGameSettings& settings, int firstSeat) {
  std::vector<int> order;
  if (!SeatInPlay(settings, firstSeat)) return order;
  for (int step = 0; step < kSeats; ++step) {
    // Shifted to count from 0 for the modulo and back again: from seat 3 the steps give 3, 4, 1,
    // 2.
    const int seat = (firstSeat - 1 + step) % kSeats + 1;
    if (SeatInPlay(settings, seat)) order.push_back(seat);
  }
  return order;
}

int FirstSeatAfter(const TGameSettings& settings, int seatOnTurn, std::size_t turns) {
  const std::vector<int> order = TurnOrder(settings, seatOnTurn);
  if (order.empty()) return 0;
  // Counts back from the seat on turn, which is order[0]. With seats 1, 2 and 4 in play and seat 4
  // on turn after 5 turns, the order is 4, 1, 2 and 5 % 3 is 2, so entry 1 is taken: seat 1. The
  // outer modulo brings a full round back to entry 0.
  return order[(order.size() - turns % order.size()) % order.size()];
}

std::string LevelText(const TGameSettings& settings) {
  return "poziom " + std::to_string(LevelNumber(settings.CPULevel));
}

bool IsLocalSeat(const TGameSettings& settings, const TSeatLists& lists, int seat) {
  if (!ValidSeat(seat)) return false;
  const int index = settings.PlayerController[seat - 1];
  if (lists.InSession()) {
    return index >= kControllerFirstName && lists.ChoiceText(index) == lists.LocalPlayerName();
  }
  // Without a session the first PlayersCount name entries count as people here; a later index does
  // not.
  return index >= kControllerFirstName && index < settings.PlayersCount + kControllerFirstName;
}

}  // namespace kem
