// The seat lists of a network game: "Brak", "Komputer", then the session's players
// by ascending id. The menu builds them from the live session; a game keeps the copy
// it started with, so joins and leaves during play cannot move its seats.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/session_frames.h"
#include "rules/seats.h"

namespace kem {

class TSessionSeatLists final : public TSeatLists {
 public:
  TSessionSeatLists() = default;
  TSessionSeatLists(std::vector<TSessionPlayer> players, std::string localName)
      : players_(std::move(players)), localName_(std::move(localName)) {}

  std::string ChoiceText(int index) const override;
  bool InSession() const override { return true; }
  std::string LocalPlayerName() const override { return localName_; }

  // How many entries a seat's list holds.
  int ChoiceCount() const { return kControllerFirstName + static_cast<int>(players_.size()); }
  // The session id of the player at `index`; 0 for "Brak", "Komputer" and past the end.
  std::int32_t PlayerId(int index) const;
  const std::vector<TSessionPlayer>& Players() const { return players_; }

 private:
  const TSessionPlayer* PlayerAt(int index) const;

  std::vector<TSessionPlayer> players_;
  std::string localName_;
};

// The session id of the player who plays `seat` (1..4); 0 when no player does.
std::int32_t SeatPlayerId(const TGameSettings& settings, const TSessionSeatLists& lists, int seat);

}  // namespace kem
