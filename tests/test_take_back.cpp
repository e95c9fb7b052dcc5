// Taking moves back against the computer: the game stands exactly as at the start of
// the person's turn, the record is marked, and the computer answers as before.
#include <gtest/gtest.h>

#include "rules/game_clock.h"
#include "rules/take_back.h"
#include "rules/turn_cycle.h"
#include "tests/saved_game_fixture.h"

namespace kem::test {
namespace {

// The person ("Ala", seat 1) lets three seconds go by, then exchanges two tiles on
// every third turn and passes otherwise; the computer (seat 2) plays level 5.
struct TPersonAndComputer {
  TPersonAndComputer() {
    EXPECT_TRUE(StartGame(ctx, 11));
  }

  bool PersonOnTurn() const { return t.table.Game.CurrentSeat == 1; }

  void PersonMoves(bool exchange) {
    for (int i = 0; i < 3; ++i) GameTick(ctx, true);
    TGameState& game = t.table.Game;
    if (exchange && game.BagCount >= 7 && game.Player(1).ExchangesLeft > 0) {
      game.LocalMove.Slots[0].State = game.LocalMove.Slots[1].State = kSlotExchange;
    }
    SubmitLocalMove(ctx, false);
  }

  // Plays until the person is on turn again with at least `moves` moves made.
  void PlayTo(std::size_t moves) {
    while (!t.table.Game.GameOver && (t.table.Record.Moves.size() < moves || !PersonOnTurn())) {
      if (PersonOnTurn()) {
        PersonMoves(++personTurns % 3 == 0);
      } else {
        ASSERT_TRUE(t.host.DeliverComputerMove(kMoveWait));
      }
    }
    ASSERT_FALSE(t.table.Game.GameOver);
  }

  TThreadedTable t{{2, 1}};
  TGameContext ctx = t.Context();
  int personTurns = 0;
};

TEST(TakeBack, RestoresTheTurnExactlyAndTheComputerAnswersAsBefore) {
  TPersonAndComputer g;
  g.PlayTo(8);
  const TGameState before = KeptPosition(g.t.table.Game);
  const std::vector<std::string> linesBefore = g.t.table.Record.Lines;
  const std::size_t index = g.t.table.Record.Moves.size();
  g.PersonMoves(true);
  g.PlayTo(index + 2);
  const std::vector<TPlayedMove> played = g.t.table.Record.Moves;
  const std::vector<std::string> lines = g.t.table.Record.Lines;
  ASSERT_NE(KeptPosition(g.t.table.Game), before);

  ASSERT_EQ(TakeBackPoint(g.ctx), index);
  TakeBackTo(g.ctx, index);
  EXPECT_EQ(KeptPosition(g.t.table.Game), before);  // board, racks, bag, generator, clocks
  std::vector<std::string> marked = linesBefore;
  marked.push_back(": cofni\xEAto ruch");
  EXPECT_EQ(g.t.table.Record.Lines, marked);
  EXPECT_EQ(g.t.table.Host.RecordLines, marked);
  EXPECT_EQ(g.t.table.Record.Moves.size(), index);
  EXPECT_EQ(g.t.table.Game.LocalMove.Seat, 1);

  g.PersonMoves(true);  // the same move again
  ASSERT_TRUE(g.t.host.DeliverComputerMove(kMoveWait));
  ASSERT_EQ(g.t.table.Record.Moves.size(), index + 2);
  EXPECT_EQ(g.t.table.Record.Moves[index].Move, played[index].Move);
  EXPECT_EQ(g.t.table.Record.Moves[index + 1].Move, played[index + 1].Move);
  EXPECT_EQ(g.t.table.Record.Lines.back(), lines[played[index + 1].LinesBefore]);
}

TEST(TakeBack, AComputerOnTurnThinksAgainAndPlaysTheSameMove) {
  TPersonAndComputer g;
  g.PlayTo(6);
  const std::vector<TPlayedMove> played = g.t.table.Record.Moves;
  std::size_t computerMove = played.size() - 1;
  while (played[computerMove].Move.Seat != 2) --computerMove;
  const std::size_t starts = g.t.table.Host.ComputerStarts.size();
  TakeBackTo(g.ctx, computerMove);
  EXPECT_EQ(g.t.table.Host.ComputerStarts.size(), starts + 1);
  EXPECT_EQ(KeptPosition(g.t.table.Game), KeptPosition(played[computerMove].Before));
  ASSERT_TRUE(g.t.host.DeliverComputerMove(kMoveWait));
  EXPECT_EQ(g.t.table.Record.Moves.back().Move, played[computerMove].Move);
}

TEST(TakeBack, OnlyForOnePersonAgainstTheComputer) {
  TPersonAndComputer fresh;
  if (!fresh.PersonOnTurn()) {
    ASSERT_TRUE(fresh.t.host.DeliverComputerMove(kMoveWait));
  }
  EXPECT_EQ(TakeBackPoint(fresh.ctx), std::nullopt) << "the person has not moved yet";

  TPersonAndComputer g;
  g.PlayTo(4);
  ASSERT_TRUE(TakeBackPoint(g.ctx));
  g.t.table.Role = NetRole::Host;
  EXPECT_EQ(TakeBackPoint(g.ctx), std::nullopt) << "network game";
  g.t.table.Role = NetRole::None;
  g.t.table.Settings.PlayerController[1] = 3;
  EXPECT_EQ(TakeBackPoint(g.ctx), std::nullopt) << "two persons";
  g.t.table.Settings.PlayerController[1] = 1;
  g.t.table.Game.GameOver = true;
  EXPECT_EQ(TakeBackPoint(g.ctx), std::nullopt) << "after the end";
}

}  // namespace
}  // namespace kem::test
