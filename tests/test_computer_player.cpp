#include <gtest/gtest.h>

#include <chrono>

#include "ai/threaded_host.h"
#include "rules/game_clock.h"
#include "rules/game_setup.h"
#include "rules/turn_cycle.h"
#include "tests/computer_fixture.h"
#include "tests/headless_fixture.h"

namespace kem {
namespace {

// Only a failure guard: every wait ends as soon as a computer thread reports.
constexpr auto kGuard = std::chrono::seconds(60);
constexpr auto kNoWait = std::chrono::milliseconds(0);

// What a move would change: board, bag, seats and turn.
void ExpectSameGame(const TGameState& a, const TGameState& b) {
  EXPECT_EQ(a.Letters, b.Letters);
  EXPECT_EQ(a.BagCount, b.BagCount);
  EXPECT_EQ(a.BagTiles, b.BagTiles);
  EXPECT_EQ(a.Players, b.Players);
  EXPECT_EQ(a.CurrentSeat, b.CurrentSeat);
  EXPECT_EQ(a.Random.Seed, b.Random.Seed);
}

// A headless game of computer seats thinking on real threads.
struct TComputerTable {
  explicit TComputerTable(std::initializer_list<std::uint8_t> controllers, std::uint8_t level = 4) {
    test::Seat(table, controllers);
    table.Settings.CPULevel = level;
    table.Settings.DisabledWords = true;
  }
  TGameContext Context() { return host.Context(); }

  THeadlessGame table;
  TThreadedHost host{table, test::ComputerWords()};
};

// Computer seats only, paused while thinking and after a move has just been found:
// nothing happens during a pause, every move arrives after it, and the game runs
// through the real turn cycle to its end with all 100 tiles accounted for.
TEST(ComputerPlayer, WholeComputerGameWithPausesPlaysToItsEnd) {
  TComputerTable t({1, 1, 1});
  TGameContext ctx = t.Context();
  ASSERT_TRUE(StartGame(ctx, 2024));
  int moves = 0;
  for (; !t.table.Game.GameOver && moves < 400; ++moves) {
    ASSERT_TRUE(t.host.ComputerRunning());
    if (moves % 3 != 0) {
      // The second time the move has surely been found already and must be held.
      if (moves % 3 == 2) {
        ASSERT_TRUE(t.host.WaitComputerPosted(kGuard));
      }
      ASSERT_TRUE(TogglePause(ctx));
      const TGameState before = t.table.Game;
      t.host.DeliverComputerMove(kNoWait);
      ExpectSameGame(t.table.Game, before);
      EXPECT_TRUE(t.host.ComputerRunning());
      ASSERT_FALSE(TogglePause(ctx));
    }
    ASSERT_TRUE(t.host.DeliverComputerMove(kGuard));
    ASSERT_EQ(test::TilesInGame(t.table), kFullBag);
  }
  EXPECT_TRUE(t.table.Game.GameOver);
  EXPECT_FALSE(t.host.ComputerRunning());
  EXPECT_EQ(t.table.Host.ResultsShown, 1);
  EXPECT_EQ(t.table.Host.ComputerStarts.size(), static_cast<std::size_t>(moves));
  int laid = 0;
  for (const std::string& line : t.table.Record.Lines) laid += line.find(',') != std::string::npos;
  EXPECT_GT(laid, 3);
}

// The clock runs out while the computer thinks: it stops and its move (the best
// found so far, or the fallback) is applied like any other.
TEST(ComputerPlayer, StopByTheClockAppliesTheMoveFoundSoFar) {
  TComputerTable t({1, 1});
  t.table.Settings.TimeForMove = 0;  // 30 s
  TGameContext ctx = t.Context();
  ASSERT_TRUE(StartGame(ctx, 77));
  const int seat = t.table.Game.CurrentSeat;
  const std::size_t lines = t.table.Record.Lines.size();
  t.table.Game.Player(seat).MoveClock = 0;
  GameTick(ctx, true);
  ASSERT_TRUE(t.host.DeliverComputerMove(kGuard));
  EXPECT_EQ(t.table.Record.Lines.size(), lines + 1);
  EXPECT_NE(t.table.Game.CurrentSeat, seat);
  EXPECT_EQ(test::TilesInGame(t.table), kFullBag);
  EXPECT_TRUE(t.host.ComputerRunning());  // the next computer seat thinks
}

// A thread of a game that was left must neither play into the next game nor end
// that game's computer turn.
TEST(ComputerPlayer, ThreadOfALeftGameTouchesNothingOfTheNextGame) {
  TComputerTable t({1, 1});
  TGameContext ctx = t.Context();
  ASSERT_TRUE(StartGame(ctx, 5));
  ASSERT_TRUE(TogglePause(ctx));
  StopGame(ctx, false);
  EXPECT_FALSE(t.host.ComputerRunning());
  ASSERT_TRUE(t.host.WaitComputerPosted(kGuard));

  // The next game has only a human seat: the old thread's move arrives while its
  // clock runs, and must be dropped.
  t.table.Settings.PlayerController = {2, 0, 0, 0};
  ASSERT_TRUE(StartGame(ctx, 6));
  const TGameState human = t.table.Game;
  const std::vector<std::string> record = t.table.Record.Lines;
  ASSERT_TRUE(t.host.DeliverComputerMove(kGuard));
  ExpectSameGame(t.table.Game, human);
  EXPECT_EQ(t.table.Record.Lines, record);
  EXPECT_FALSE(t.host.ComputerRunning());

  // Left again while the computer thinks, and a computer thinks in the next game
  // too: the old report, first in the queue, leaves the new turn running.
  t.table.Settings.PlayerController = {1, 1, 0, 0};
  StopGame(ctx, false);
  ASSERT_TRUE(StartGame(ctx, 8));
  ASSERT_TRUE(TogglePause(ctx));
  StopGame(ctx, false);
  ASSERT_TRUE(t.host.WaitComputerPosted(kGuard));
  ASSERT_TRUE(StartGame(ctx, 9));
  const TGameState fresh = t.table.Game;
  const std::size_t head = t.table.Record.Lines.size();
  ASSERT_TRUE(t.host.DeliverComputerMove(kGuard));
  ExpectSameGame(t.table.Game, fresh);
  EXPECT_TRUE(t.host.ComputerRunning());
  ASSERT_TRUE(t.host.DeliverComputerMove(kGuard));
  EXPECT_EQ(t.table.Record.Lines.size(), head + 1);
}

}  // namespace
}  // namespace kem
