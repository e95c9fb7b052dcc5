// Test helper: a game state with a hand-built board and a move record laid on it.
#pragma once

#include <vector>

#include "rules/game_state.h"
#include "tests/word_list_store.h"

namespace kem::test {

// A tile at (x, y): a UTF-8 letter, standing on a blank when `blank` is set.
struct TTile {
  int X;
  int Y;
  const char* Letter;
  bool Blank = false;
};

// Seat 1 to move on the board layout with a bag of 50 tiles and three exchanges.
inline TGameState FreshGame() {
  TGameState game;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) game.FieldKinds[FieldIndex(x, y)] = LayoutFieldKind(x, y);
  }
  game.CurrentSeat = 1;
  game.BagCount = 50;
  for (TPlayerState& player : game.Players) player.ExchangesLeft = 3;
  return game;
}

// Puts tiles on the board as laid in earlier moves.
inline void PutOld(TGameState& game, const std::vector<TTile>& tiles) {
  for (const TTile& t : tiles) {
    game.Letters[FieldIndex(t.X, t.Y)] = Letter(t.Letter);
    game.FieldKinds[FieldIndex(t.X, t.Y)] = t.Blank ? kFieldBlankTile : kFieldLetterTile;
  }
}

// Gives the current seat a rack holding `tiles` in slots 0.. (then an "e" in each
// slot left) and returns the record laying them; blanks get their letter chosen.
inline TMoveRecord LayNew(TGameState& game, const std::vector<TTile>& tiles) {
  TRack& rack = game.Player(game.CurrentSeat).Rack;
  rack.fill(Letter("e"));
  ResetMoveRecord(game.LocalMove, game, game.CurrentSeat);
  TMoveRecord record = game.LocalMove;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const TTile& t = tiles[i];
    rack[i] = t.Blank ? kBlank : Letter(t.Letter);
    record.Slots[i] = {kSlotOnBoard, static_cast<std::uint8_t>(t.X), static_cast<std::uint8_t>(t.Y)};
    record.BlankLetters[i] = t.Blank ? Letter(t.Letter) : 0;
  }
  return record;
}

}  // namespace kem::test
