// Who plays each seat. The seat lists belong to the menu (or to the network session
// in a network game); the rules read them through TSeatLists.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_record.h"

namespace kem {

class TSeatLists {
 public:
  virtual ~TSeatLists() = default;
  // Windows-1250 text of the entry at `index` of a seat's list of choices ("Brak",
  // "Komputer", then the player names); empty when there is no such entry.
  virtual std::string ChoiceText(int index) const = 0;
  virtual bool InSession() const = 0;
  // The local player's name in the open session (Windows-1250).
  virtual std::string LocalPlayerName() const = 0;
};

// The lists of a game at this computer: "Brak", "Komputer" and the players list.
class TLocalSeatLists final : public TSeatLists {
 public:
  explicit TLocalSeatLists(const std::vector<TPlayerName>& names) : names_(names) {}
  std::string ChoiceText(int index) const override;
  bool InSession() const override { return false; }
  std::string LocalPlayerName() const override { return {}; }

 private:
  const std::vector<TPlayerName>& names_;
};

bool SeatInPlay(const TGameSettings& settings, int seat);
bool ComputerSeat(const TGameSettings& settings, int seat);

// The seat's controller as the menu shows it; empty for a seat outside 1..4.
std::string SeatName(const TGameSettings& settings, const TSeatLists& lists, int seat);

// How our own texts name a seat, as the results do: "Komputer (Gracz 2)", so that two
// seats of one name are told apart alike everywhere.
std::string SeatLabel(std::string_view name, int seat);
std::string SeatLabel(const TGameSettings& settings, const TSeatLists& lists, int seat);

// The seats in play in turn order from `firstSeat` on; empty when it is not in play.
std::vector<int> TurnOrder(const TGameSettings& settings, int firstSeat);
// The seat that moved first in a game still running, known from the seat on turn
// after `turns` turns; 0 when that seat is not in play.
int FirstSeatAfter(const TGameSettings& settings, int seatOnTurn, std::size_t turns);

// "poziom 3" (1..6) of the settings' computer level.
std::string LevelText(const TGameSettings& settings);

// Whether a human at this computer plays the seat.
bool IsLocalSeat(const TGameSettings& settings, const TSeatLists& lists, int seat);

}  // namespace kem
