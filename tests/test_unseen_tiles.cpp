// The tiles a player has not seen: the full set less the board and the own rack.
#include <gtest/gtest.h>

#include <numeric>

#include "rules/unseen_tiles.h"

namespace kem {
namespace {

TEST(UnseenTiles, AreTheFullSetLessTheBoardAndTheOwnRack) {
  TGameState game;
  for (TPlayerState& player : game.Players) player.Rack.fill(kNoTile);
  game.Player(2).Rack = {1, 1, kBlank, 32, kNoTile, 7, 7};
  game.Player(1).Rack = {1, 2, 3, 4, 5, 6, kBlank};  // another seat's rack stays unseen
  const int kot[] = {14, 20, 26};
  for (int i = 0; i < 3; ++i) {
    game.Letters[FieldIndex(7 + i, 7)] = static_cast<std::uint8_t>(kot[i]);
    game.FieldKinds[FieldIndex(7 + i, 7)] = kFieldLetterTile;
  }
  game.Letters[FieldIndex(7, 8)] = 1;  // a blank standing for "a"
  game.FieldKinds[FieldIndex(7, 8)] = kFieldBlankTile;

  const auto unseen = UnseenTiles(game, 2);
  EXPECT_EQ(unseen[1], 9 - 2);  // two a on the rack; the blank "a" is no a tile
  EXPECT_EQ(unseen[kBlank], 2 - 1 - 1);
  EXPECT_EQ(unseen[32], 1 - 1);
  EXPECT_EQ(unseen[7], 7 - 2);
  EXPECT_EQ(unseen[14], 3 - 1);
  EXPECT_EQ(unseen[20], 6 - 1);
  EXPECT_EQ(unseen[2], 1);
  EXPECT_EQ(std::accumulate(unseen.begin(), unseen.end(), 0), 100 - 4 - 6);
}

}  // namespace
}  // namespace kem
