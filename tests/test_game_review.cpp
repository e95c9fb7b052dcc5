// The review of a game: each move against the best its rack had, and the shares.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/game_review.h"
#include "ai/master_player.h"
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

// "ok" from the rack's first two slots, over the centre.
TMoveRecord OkOverTheCentre(const TGameState& game) {
  TMoveRecord ok;
  ResetMoveRecord(ok, game, 1);
  ok.Slots[1] = {kSlotOnBoard, 7, 7};
  ok.Slots[0] = {kSlotOnBoard, 8, 7};
  return ok;
}

TMoveRecord Pass(const TGameState& game) {
  TMoveRecord pass;
  ResetMoveRecord(pass, game, 1);
  return pass;
}

TEST(GameReview, TellsTheBestMoveAndThePointsMissed) {
  const TWordStore words = test::MakeWordStore({"kot", "kota", "ok", "to", "tok"});
  const TWordGraph graph = *BuildWordGraph(words);
  // k o t a and three empty slots: "kota" over the centre is worth 6 wherever it lies.
  const TGameState game = EmptyBoardWithRack({14, 20, 26, 1, kNoTile, kNoTile, kNoTile});
  const TMoveRecord ok = OkOverTheCentre(game);
  const TMoveRecord pass = Pass(game);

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

// By value a move also counts what it keeps while the bag holds tiles: "ok" keeps t and
// a, a pass the whole rack; with the bag empty the value is the score.
TEST(GameReview, CountsWhatTheRackKeeps) {
  const TWordStore words = test::MakeWordStore({"kot", "kota", "ok", "to", "tok"});
  const TWordGraph graph = *BuildWordGraph(words);
  TGameState game = EmptyBoardWithRack({14, 20, 26, 1, kNoTile, kNoTile, kNoTile});
  const TMoveRecord ok = OkOverTheCentre(game);
  const TMoveRecord pass = Pass(game);
  TTileCounts ta{};
  ta[26] = ta[1] = 1;
  TTileCounts kota = ta;
  kota[14] = kota[20] = 1;

  const TTurnReview played = ReviewTurn(game, ok, graph);
  EXPECT_DOUBLE_EQ(played.PlayedValue, 3 + LeaveValue(LearnedLeaves(), ta));
  EXPECT_GE(played.BestValue, 6.0);  // "kota" keeps nothing
  EXPECT_GE(played.BestValue, played.PlayedValue);
  const TTurnReview passed = ReviewTurn(game, pass, graph);
  EXPECT_DOUBLE_EQ(passed.PlayedValue, LeaveValue(LearnedLeaves(), kota));
  EXPECT_DOUBLE_EQ(passed.BestValue, std::max(played.BestValue, passed.PlayedValue));

  game.BagCount = 0;
  const TTurnReview last = ReviewTurn(game, ok, graph);
  EXPECT_DOUBLE_EQ(last.PlayedValue, 3.0);
  EXPECT_DOUBLE_EQ(last.BestValue, 6.0);
  EXPECT_DOUBLE_EQ(last.MissedValue(), 3.0);

  const std::vector<TSeatReview> seats = ReviewSeats({played, passed, last});
  ASSERT_EQ(seats.size(), 1u);
  EXPECT_DOUBLE_EQ(seats[0].MissedValue, played.MissedValue() + passed.MissedValue() + 3.0);
}

}  // namespace
}  // namespace kem
