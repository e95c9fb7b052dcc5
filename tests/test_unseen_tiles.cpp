// The tiles a player has not seen: the full set less the board and the own rack.
#include <gtest/gtest.h>

#include <numeric>

#include "net/net_snapshot.h"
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

// Whose rack is taken off: nobody's for a viewer not known (an observer, a covered
// rack), the viewer's own only; tiles a network game does not tell count as nothing.
TEST(UnseenTiles, LeaveOutOnlyTheViewersOwnKnownTiles) {
  TGameState game;
  game.Player(1).Rack = {1, 1, 1, kBlank, 20, kNoTile, kNoTile};
  game.Player(2).Rack.fill(kHiddenTile);
  game.Player(3).Rack = {kHiddenTile, 7, kHiddenTile, kNoTile, kNoTile, kNoTile, kNoTile};
  game.Player(4).Rack.fill(kNoTile);
  game.Letters[FieldIndex(7, 7)] = 1;
  game.FieldKinds[FieldIndex(7, 7)] = kFieldLetterTile;
  struct Case {
    int viewer;
    int a, blank, o, e, total;
  };
  const Case cases[] = {
      {0, 9 - 1, 2, 6, 7, 100 - 1},                   // nobody known: the board only
      {1, 9 - 1 - 3, 2 - 1, 6 - 1, 7, 100 - 1 - 5},  // its own five tiles
      {2, 9 - 1, 2, 6, 7, 100 - 1},                   // its rack not told here: nothing
      {3, 9 - 1, 2, 6, 7 - 1, 100 - 1 - 1},          // only its one known tile
      {4, 9 - 1, 2, 6, 7, 100 - 1},                   // an empty rack
      {5, 9 - 1, 2, 6, 7, 100 - 1},                   // no such seat
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewer);
    const auto unseen = UnseenTiles(game, c.viewer);
    EXPECT_EQ(unseen[1], c.a);
    EXPECT_EQ(unseen[kBlank], c.blank);
    EXPECT_EQ(unseen[20], c.o);
    EXPECT_EQ(unseen[7], c.e);
    EXPECT_EQ(std::accumulate(unseen.begin(), unseen.end(), 0), c.total);
  }
}

}  // namespace
}  // namespace kem
