// Level 6: legal moves through whole games, the clocks it reads, exchanges, and the
// end game with the bag empty.
#include <gtest/gtest.h>

#include "ai/master_player.h"
#include "rules/game_setup.h"
#include "rules/headless_host.h"
#include "rules/move_evaluation.h"
#include "rules/turn_cycle.h"
#include "tests/board_fixture.h"
#include "tests/computer_fixture.h"

namespace kem {
namespace {

using test::Letter;

// Checks the moves level 6 picks on small word lists, either through the rules' own evaluation or
// by the field a given tile lands on. A position is taken from a game state, given a rack where
// the case needs one, and passed with a word graph and a scan control to the chooser. The record
// that comes back tells for each rack slot whether its tile is laid, exchanged or kept. This
// control asks to stop at the first query, to bring out the fallback move.
class TStopAtOnce final : public TScanControl {
 public:
  bool StopRequested() override { return true; }
};

// Tiles take slots in list order, so a test can follow one by its index; unused slots stay
// kNoTile. The game keeps its own rack, so a test that evaluates a move there must copy the rack
// over.
TComputerPosition PositionOf(const TGameState& game, std::initializer_list<const char*> rack) {
  TComputerPosition position = TakeComputerPosition(game);
  position.Rack.fill(kNoTile);
  int slot = 0;
  for (const char* tile : rack) position.Rack[slot++] = Letter(tile);
  return position;
}

// The field the record lays its slot-`slot` tile on.
std::pair<int, int> FieldOf(const TMoveRecord& move, int slot) {
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and need a void
  // function.
  EXPECT_EQ(move.Slots[slot].State, kSlotOnBoard);
  return {move.Slots[slot].X, move.Slots[slot].Y};
}

// Both seats at level 6 with a move clock; every move passes the rules' full check.
TEST(MasterPlayer, WholeGamesOfLegalMoves) {
  for (std::uint32_t seed : {5u, 6u, 7u}) {
    THeadlessGame table;
    table.Words = test::MakeWordStore(test::ComputerTestWords());
    const std::optional<TWordGraph> graph = BuildWordGraph(table.Words);
    ASSERT_TRUE(graph);
    table.Settings.PlayerController[0] = table.Settings.PlayerController[1] = kControllerComputer;
    table.Settings.CPULevel = kMasterLevel;
    table.Settings.TimeForMove = 2;
    table.Settings.TimeForGame = kTimeForGameUnlimited;
    TGameContext ctx = table.Context();
    ASSERT_TRUE(StartGame(ctx, seed));
    int moves = 0;
    // The cap ends the loop if play never finishes, and the GameOver check after it then fails.
    for (; !table.Game.GameOver && moves < 300; ++moves) {
      const TComputerPosition position = TakeComputerPosition(table.Game);
      EXPECT_GT(position.SecondsLeft, 0);
      TRunToEnd control;
      const TMoveRecord move = ChooseComputerMove(position, table.Words, &*graph, kMasterLevel, true, control);
      // Evaluation gets a copy, so that the real game changes only through the turn cycle below.
      TGameState judged = table.Game;
      EXPECT_TRUE(EvaluateMove(judged, move, table.Words).Valid) << "seed " << seed << " move " << moves;
      table.Host.ComputerFinished();
      ComputerMoveDone(ctx, move);
    }
    EXPECT_TRUE(table.Game.GameOver) << "seed " << seed;
  }
}

TEST(MasterPlayer, ReadsTheTighterRunningClock) {
  struct Case {
    // A limit of 0 switches its clock off: {60, 0, 45, 0} gives 45 although the game clock reads
    // 0, and with both limits 0 the result is 0. With both running the lower counts, 30 out of 45
    // and 30. A spent clock gives 1, since 0 already means no clock.
    std::int32_t moveLimit, gameLimit, moveClock, gameClock, secondsLeft;
  } cases[] = {
      {0, 0, 50, 50, 0}, {60, 0, 45, 0, 45}, {0, 600, 0, 30, 30}, {60, 600, 45, 30, 30}, {60, 600, 45, 0, 1},
  };
  for (const Case& c : cases) {
    TGameState game = test::FreshGame();
    game.MoveLimit = c.moveLimit;
    game.GameLimit = c.gameLimit;
    game.Player(1).MoveClock = c.moveClock;
    game.Player(1).GameClock = c.gameClock;
    EXPECT_EQ(TakeComputerPosition(game).SecondsLeft, c.secondsLeft) << c.moveLimit << " " << c.gameLimit;
  }
}

TEST(MasterPlayer, ExchangesAHopelessRackOnlyWhileItMay) {
  const TWordStore words = test::MakeWordStore({"kot", "kota", "tak"});
  const std::optional<TWordGraph> graph = BuildWordGraph(words);
  ASSERT_TRUE(graph);
  TGameState game = test::FreshGame();
  test::PutOld(game, {{6, 7, "k"}, {7, 7, "o"}, {8, 7, "t"}});
  // None of these letters occurs in the three words, so there is nothing to lay and an exchange is
  // the only way to change the rack.
  TComputerPosition position = PositionOf(game, {"ź", "ź", "ż", "ż", "ń", "ń", "ę"});
  TRunToEnd control;
  const TMoveRecord exchange = ChooseMasterMove(position, *graph, true, control);
  int exchanged = 0;
  for (const TMoveSlot& slot : exchange.Slots) exchanged += slot.State == kSlotExchange;
  EXPECT_GT(exchanged, 0);

  position.ExchangesLeft = 0;
  TGameState judged = game;
  // EvaluateMove sees the game and not the position, so both must agree on the rack and the
  // exchanges left.
  judged.Player(1).Rack = position.Rack;
  judged.Player(1).ExchangesLeft = 0;
  const TMoveRecord pass = ChooseMasterMove(position, *graph, true, control);
  const TMoveValue value = EvaluateMove(judged, pass, words);
  EXPECT_TRUE(value.Valid);
  EXPECT_EQ(value.Laid + value.Exchanged, 0);
  TStopAtOnce stop;
  // Exchanges are allowed again, so the fallback below comes from the stop and not from the lack
  // of them.
  position.ExchangesLeft = 3;
  EXPECT_EQ(ChooseMasterMove(position, *graph, true, stop), FallbackMove(position));
}

// "koty" scores most but leaves the "ż" and lets the opponent go out with "my" on
// the new "y"; "ty" scores less and leaves it nothing to lay.
TEST(MasterPlayer, EndGameAvoidsTheOpponentsWayOut) {
  const TWordStore words = test::MakeWordStore({"kot", "koty", "ta", "as", "asy", "ty", "my"});
  const std::optional<TWordGraph> graph = BuildWordGraph(words);
  ASSERT_TRUE(graph);
  TGameState game = test::FreshGame();
  game.BagCount = 0;
  test::PutOld(game, {{6, 7, "k"}, {7, 7, "o"}, {8, 7, "t"}});
  const TComputerPosition position = PositionOf(game, {"y", "ż"});
  TTileCounts opponent{};
  opponent[Letter("m")] = 1;
  TRunToEnd control;
  const TMoveRecord greedy = ChooseComputerMove(position, words, &*graph, kMasterLevel - 1, true, control);
  EXPECT_EQ(FieldOf(greedy, 0), std::make_pair(9, 7));
  const TMoveRecord master = ChooseEndGameMove(position, opponent, *graph, true, control);
  // With "koty" the "y" lies on (9, 7) and "m" fits above it on (9, 6). With "ty" it lies on (8,
  // 8): the field above holds the "t", and an "m" to its left on (7, 8) would also form "om" under
  // the "o", which is not in the list.
  EXPECT_EQ(FieldOf(master, 0), std::make_pair(8, 8));
  EXPECT_EQ(master.Slots[1].State, kSlotInRack);
}

}  // namespace
}  // namespace kem
