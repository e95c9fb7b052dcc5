// The review of a game: each move against the best its rack had, and the shares.
#include <gtest/gtest.h>

#include "ai/game_review.h"
#include "tests/word_list_store.h"

namespace kem {
namespace {

TGameState EmptyBoardWithRack(const TRack& rack) {
  TGameState game;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) game.FieldKinds[FieldIndex(x, y)] = LayoutFieldKind(x, y);
  }
  game.CurrentSeat = 1;
  game.Player(1).Rack = rack;
  game.BagCount = 80;
  return game;
}

TEST(GameReview, TellsTheBestMoveAndThePointsMissed) {
  const TWordStore words = test::MakeWordStore({"kot", "kota", "ok", "to", "tok"});
  const TWordGraph graph = *BuildWordGraph(words);
  // k o t a and three empty slots: "kota" over the centre is worth 6 wherever it lies.
  const TGameState game = EmptyBoardWithRack({14, 20, 26, 1, kNoTile, kNoTile, kNoTile});
  TMoveRecord ok;
  ResetMoveRecord(ok, game, 1);
  ok.Slots[1] = {kSlotOnBoard, 7, 7};
  ok.Slots[0] = {kSlotOnBoard, 8, 7};
  TMoveRecord pass;
  ResetMoveRecord(pass, game, 1);

  const TTurnReview played = ReviewTurn(game, ok, graph);
  EXPECT_EQ(played.Seat, 1);
  EXPECT_EQ(played.Played, 3);
  EXPECT_EQ(played.PlayedText, " 8h ok,3");
  EXPECT_EQ(played.Best, 6);
  EXPECT_EQ(played.Missed(), 3);
  EXPECT_NE(played.BestText.find("kota,6"), std::string::npos) << played.BestText;
  const TTurnReview passed = ReviewTurn(game, pass, graph);
  EXPECT_EQ(passed.Played, 0);
  EXPECT_EQ(passed.PlayedText, ": pas");
  EXPECT_EQ(passed.Best, 6);

  TTurnReview best = played;
  best.Seat = 2;
  best.Played = best.Best;
  const std::vector<TSeatReview> seats = ReviewSeats({played, passed, best});
  ASSERT_EQ(seats.size(), 2u);
  EXPECT_EQ(seats[0].Seat, 1);
  EXPECT_EQ(seats[0].Turns, 2);
  EXPECT_EQ(seats[0].Played, 3);
  EXPECT_EQ(seats[0].Best, 12);
  EXPECT_EQ(seats[0].Percent(), 25);
  EXPECT_EQ(seats[1].Percent(), 100);
}

}  // namespace
}  // namespace kem
