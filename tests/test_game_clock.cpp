/*
 * Plays a two-seat game without a window, one second of clock per tick, and checks what happens as
 * move time and game time run down. Each test calls Start first, which puts seat 1 on turn under
 * the chosen limits, then feeds ticks and reads the game state and what the host was asked to do.
 * The context and the game reference both look into the same table, so a clock or role changed by
 * a test counts from the next call on.
 */
#include <gtest/gtest.h>

#include "rules/game_clock.h"
#include "rules/state_line.h"
#include "rules/turn_cycle.h"
#include "tests/headless_fixture.h"
#include "text/cp1250.h"

namespace kem {
namespace {

class GameClock : public testing::Test {
 protected:
  // Seat 1 a human here, seat 2 the computer; seat 1 to move.
  void Start(std::uint8_t timeForMove, std::uint8_t timeForGame) {
    test::Seat(table, {2, 1, 0, 0});
    table.Settings.TimeForMove = timeForMove;
    table.Settings.TimeForGame = timeForGame;
    // Tries seeds 1, 2, 3 and on until the first draw out of two gives 0, the draw that lets seat
    // 1 begin; the last assertion here holds StartGame to that.
    std::uint32_t seed = 1;
    while (TGameRandom{seed}.Random(2) != 0) ++seed;
    ASSERT_TRUE(StartGame(ctx, seed));
    ASSERT_EQ(game.CurrentSeat, 1);
  }

  void Ticks(int n) {
    for (int i = 0; i < n; ++i) GameTick(ctx, true);
  }

  THeadlessGame table;
  // Built from `table`, so it has to be declared after it: members are initialised in the order
  // they stand.
  TGameContext ctx = table.Context();
  TGameState& game = table.Game;
};

TEST_F(GameClock, UnlimitedTimeNeverChangesOrForces) {
  Start(kTimeForMoveUnlimited, kTimeForGameUnlimited);
  Ticks(500);
  EXPECT_EQ(game.Player(1).MoveClock, 0);
  EXPECT_EQ(game.Player(1).GameClock, 0);
  EXPECT_EQ(game.CurrentSeat, 1);
  EXPECT_FALSE(table.Host.OkRed);
}

TEST_F(GameClock, MoveTimeUpForcesTheLocalMoveAsItStands) {
  Start(0, kTimeForGameUnlimited);  // 30 s a move
  // A blank laid without a letter: the forced move skips the dialog and is refused.
  game.Player(1).Rack[0] = kBlank;
  game.LocalMove.Slots[0] = {kSlotOnBoard, 7, 7};
  game.LocalMove.Slots[1] = {kSlotOnBoard, 8, 7};
  // Thirty ticks take the clock from 30 to 0 without ending the turn; the move is forced by the
  // next tick, which finds 0 already there.
  Ticks(30);
  EXPECT_EQ(game.Player(1).MoveClock, 0);
  EXPECT_EQ(game.CurrentSeat, 1);
  GameTick(ctx, true);
  EXPECT_TRUE(table.Host.BlankRequests.empty());
  EXPECT_EQ(table.Record.Lines.back(), ": pas");
  EXPECT_EQ(game.Player(1).ConsecutivePasses, 1);
  EXPECT_EQ(game.CurrentSeat, 2);
  EXPECT_EQ(game.Player(2).MoveClock, 30);
  EXPECT_EQ(table.Host.ComputerStarts, std::vector<int>{2});
}

TEST_F(GameClock, ComputerOutOfTimeIsAskedToStopOnlyWhereItRuns) {
  Start(0, kTimeForGameUnlimited);
  game.CurrentSeat = 2;
  table.Host.ComputerSeatThinking = 2;
  game.Player(2).MoveClock = 0;
  GameTick(ctx, true);
  EXPECT_TRUE(table.Host.ComputerStopAsked);
  EXPECT_EQ(game.Player(2).MoveClock, 0);  // nothing counted down

  table.Host.ComputerStopAsked = false;
  table.Host.ComputerFinished();  // a client runs no computer thread
  GameTick(ctx, true);
  EXPECT_FALSE(table.Host.ComputerStopAsked);
  EXPECT_EQ(game.CurrentSeat, 2);
}

TEST_F(GameClock, OkButtonFlashesInTheLastTenSeconds) {
  Start(0, kTimeForGameUnlimited);
  // 30 - 19 = 11 leaves the button plain; the ticks to 10, 9 and 8 then turn it red, plain and red
  // again.
  Ticks(19);
  EXPECT_EQ(game.Player(1).MoveClock, 11);
  EXPECT_FALSE(table.Host.OkRed);
  Ticks(1);
  EXPECT_TRUE(table.Host.OkRed);
  Ticks(1);
  EXPECT_FALSE(table.Host.OkRed);
  Ticks(1);
  EXPECT_TRUE(table.Host.OkRed);
}

TEST_F(GameClock, UsedUpGameTimeForcesEveryTurnAtOnce) {
  Start(kTimeForMoveUnlimited, 0);  // 5 min a game
  game.Player(1).GameClock = 2;
  GameTick(ctx, true);
  // Counted after the tick from 2 to 1, so the one new message belongs to the tick that reaches 0;
  // the tick after that forces the pass.
  const std::size_t messages = table.Host.Messages.size();
  GameTick(ctx, true);
  EXPECT_EQ(game.Player(1).GameClock, 0);
  ASSERT_EQ(table.Host.Messages.size(), messages + 1);  // said once, in plain words
  EXPECT_EQ(Cp1250ToUtf8(table.Host.Messages.back().Text), "Czas gry minął: ruchy gracza Ala to teraz pasy");
  EXPECT_EQ(table.Host.Messages.back().Color, MessageColor::Maroon);
  GameTick(ctx, true);
  EXPECT_EQ(game.CurrentSeat, 2);
  table.Host.ComputerFinished();
  // The computer passes; seat 1's turn is forced as soon as it begins.
  TMoveRecord pass;
  ResetMoveRecord(pass, game, 2);
  // This hands the turn to seat 1 with no game time left, so its second pass follows within the
  // same call and seat 2 is on turn again.
  ApplyMoveRecord(ctx, pass);
  EXPECT_EQ(game.CurrentSeat, 2);
  EXPECT_EQ(game.Player(1).ConsecutivePasses, 2);
  std::size_t said = 0;
  for (const TLoggedMessage& m : table.Host.Messages) said += Cp1250ToUtf8(m.Text).starts_with("Czas gry");
  EXPECT_EQ(said, 1u);
}

TEST_F(GameClock, PauseStopsTheClockAndTheComputer) {
  Start(0, kTimeForGameUnlimited);
  table.Host.ComputerSeatThinking = 2;
  // The result is the new state: true once paused, false once resumed, and false as well where a
  // session refuses the pause.
  EXPECT_TRUE(TogglePause(ctx));
  EXPECT_FALSE(table.Host.TimerRunning);
  EXPECT_TRUE(table.Host.ComputerSuspended);
  Ticks(100);
  EXPECT_EQ(game.Player(1).MoveClock, 30);
  EXPECT_EQ(StateLine(game).Text, "Pauza");
  EXPECT_FALSE(TogglePause(ctx));
  EXPECT_TRUE(table.Host.TimerRunning);
  EXPECT_FALSE(table.Host.ComputerSuspended);
  EXPECT_EQ(table.Host.Messages.back().Text, "Gra wznowiona");

  table.Role = NetRole::Host;  // no pause in a session
  EXPECT_FALSE(TogglePause(ctx));
}

TEST_F(GameClock, ClientWaitingForTheHostDoesNothing) {
  Start(0, kTimeForGameUnlimited);
  table.Role = NetRole::Client;
  SubmitLocalMove(ctx, true);
  // Read after the move is submitted, so that only refreshes caused by the ticks would show.
  const int panels = table.Host.PanelRefreshes;
  Ticks(100);
  EXPECT_EQ(game.Player(1).MoveClock, 30);
  EXPECT_EQ(table.Host.PanelRefreshes, panels);
}

}  // namespace
}  // namespace kem
