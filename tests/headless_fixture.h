// Test helpers for whole turns: a headless game at this computer with named seats.
#pragma once

#include <initializer_list>
#include <string>

#include "rules/game_setup.h"
#include "rules/headless_host.h"
#include "tests/word_list_store.h"

namespace kem::test {

// Seats get the controllers given (0 "Brak", 1 "Komputer", 2.. the names "Ala", "Ola",
// "Ela", "Iza"); reports are on; unlimited time.
inline void Seat(THeadlessGame& table, std::initializer_list<std::uint8_t> controllers) {
  for (const char* name : {"Ala", "Ola", "Ela", "Iza"}) table.Names.emplace_back().Set(name);
  table.Settings.PlayersCount = 4;
  int seat = 0;
  for (std::uint8_t c : controllers) table.Settings.PlayerController[seat++] = c;
  table.Settings.BadWordsInfo = table.Settings.ExchangeInfo = table.Settings.PassInfo = true;
  table.Settings.TimeForMove = kTimeForMoveUnlimited;
  table.Settings.TimeForGame = kTimeForGameUnlimited;
}

// Tiles in the bag, on the racks of seats in play and on the board: always 100.
inline int TilesInGame(const THeadlessGame& table) {
  int tiles = table.Game.BagCount;
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!SeatInPlay(table.Settings, seat)) continue;
    for (std::uint8_t t : table.Game.Player(seat).Rack) tiles += t != kNoTile;
  }
  for (std::uint8_t letter : table.Game.Letters) tiles += letter != 0;
  return tiles;
}

// A rack from UTF-8 letters: "?" a blank, "-" an empty slot.
inline TRack RackOf(std::initializer_list<const char*> tiles) {
  TRack rack;
  rack.fill(kNoTile);
  int i = 0;
  for (const char* t : tiles) {
    const std::string s = t;
    rack[i++] = s == "?" ? kBlank : s == "-" ? kNoTile : Letter(s);
  }
  return rack;
}

// Gives the current seat `rack` and makes the local record its own, all tiles kept.
inline void GiveRack(THeadlessGame& table, const TRack& rack) {
  TGameState& game = table.Game;
  game.Player(game.CurrentSeat).Rack = rack;
  game.LocalMove.Seat = 0;
  ResetMoveRecord(game.LocalMove, game, game.CurrentSeat);
}

inline void Lay(TGameState& game, int slot, int x, int y, std::uint8_t blankLetter = 0) {
  game.LocalMove.Slots[slot] = {kSlotOnBoard, static_cast<std::uint8_t>(x),
                                static_cast<std::uint8_t>(y)};
  game.LocalMove.BlankLetters[slot] = blankLetter;
}

}  // namespace kem::test
