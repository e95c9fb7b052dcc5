// Level 7: the play-outs see the reply a move opens, the same position and number of
// rounds give the same move, a stop ends the turn with a legal move, and whole games
// are played with moves the rules accept.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "ai/master_player.h"
#include "ai/simulation_player.h"
#include "rules/game_setup.h"
#include "rules/headless_host.h"
#include "rules/move_evaluation.h"
#include "rules/turn_cycle.h"
#include "tests/board_fixture.h"
#include "tests/computer_fixture.h"
#include "tests/headless_fixture.h"

namespace kem {
namespace {

using test::Letter;

// Stops once asked to, from any thread; counts the questions.
class TStopFlag final : public TScanControl {
 public:
  bool StopRequested() override {
    ++Asked;
    return Stop;
  }
  std::atomic<bool> Stop{false};
  std::atomic<int> Asked{0};
};

// "kota" stands in column 12 under the triple word field (12, 0). "źkota" scores 11
// but leaves that field to a prefix of nearly any letter ("aźkota" and the like, over
// 30 points); "kotab" scores 9 and opens nothing. The "b" prefixes no word.
class OpenedTripleWord : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> list = {"kota", "źkota", "kotab"};
    for (const char* prefix : {"a", "c", "d", "e", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "r", "s",
                               "t", "u", "w", "y", "z"}) {
      list.push_back(std::string(prefix) + "źkota");
    }
    words = test::MakeWordStore(list);
    graph = BuildWordGraph(words);
    ASSERT_TRUE(graph);
    game = test::FreshGame();
    test::PutOld(game, {{12, 2, "k"}, {12, 3, "o"}, {12, 4, "t"}, {12, 5, "a"}});
    position = TakeComputerPosition(game);
    position.Rack.fill(kNoTile);
    position.Rack[0] = Letter("ź");
    position.Rack[1] = Letter("b");
  }

  // The row of the record's first laid tile: 1 for "źkota", 6 for "kotab".
  static int LaidRow(const TMoveRecord& move) {
    for (const TMoveSlot& slot : move.Slots) {
      if (slot.State == kSlotOnBoard) return slot.Y;
    }
    return -1;
  }

  TWordStore words;
  std::optional<TWordGraph> graph;
  TGameState game;
  TComputerPosition position;
};

TEST_F(OpenedTripleWord, TheGreedyMoveOpensItAndThePlayOutsAvoidIt) {
  TRunToEnd control;
  EXPECT_EQ(LaidRow(ChooseComputerMove(position, words, &*graph, kMasterLevel - 1, true, control)), 1);
  const TSimulationLimits limits{1e9, 48};
  const TMoveRecord chosen = ChooseSimulationMove(position, *graph, true, control, limits);
  EXPECT_EQ(LaidRow(chosen), 6);
  // The same position and rounds give the same move, whichever thread played which round.
  for (int run = 0; run < 3; ++run) EXPECT_EQ(ChooseSimulationMove(position, *graph, true, control, limits), chosen);
  // A few rounds are too noisy to overrule level 6.
  EXPECT_EQ(ChooseSimulationMove(position, *graph, true, control, {1e9, 4}), ChooseMasterMove(position, *graph, true, control));
}

TEST_F(OpenedTripleWord, WithTheBagEmptyItIsLevelSixsEndGame) {
  position.BagCount = 0;
  TRunToEnd control;
  EXPECT_EQ(ChooseSimulationMove(position, *graph, true, control, {1e9, 48}),
            ChooseMasterMove(position, *graph, true, control, LearnedLeaves(), 1e9));
}

// Two computer seats with the small list, the game dealt from `seed`.
class ComputerGame {
 public:
  explicit ComputerGame(std::uint32_t seed) {
    test::Seat(table, {kControllerComputer, kControllerComputer});
    table.Words = test::MakeWordStore(test::ComputerTestWords());
    graph = BuildWordGraph(table.Words);
    EXPECT_TRUE(graph);
    EXPECT_TRUE(StartGame(ctx, seed));
  }

  // The rules' full check of `move` for the seat to move.
  bool Accepts(const TMoveRecord& move) const {
    TGameState judged = table.Game;
    return EvaluateMove(judged, move, table.Words).Valid;
  }

  THeadlessGame table;
  TGameContext ctx = table.Context();
  std::optional<TWordGraph> graph;
};

// A turn that would think for ever ends soon after the stop request, with a move the
// rules accept.
TEST(SimulationPlayer, AStopEndsTheTurnWithALegalMove) {
  ComputerGame game(11);
  ASSERT_TRUE(game.graph);
  const TComputerPosition position = TakeComputerPosition(game.table.Game);
  TStopFlag control;
  auto turn = std::async(std::launch::async, [&] {
    return ChooseSimulationMove(position, *game.graph, true, control, {1e6, 0});
  });
  for (int wait = 0; wait < 60000 && control.Asked < 3; ++wait) {
    if (turn.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready) break;
  }
  control.Stop = true;
  ASSERT_EQ(turn.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_TRUE(game.Accepts(turn.get()));
}

// Level 7 on both seats, each turn cut short by a tiny budget: every move passes the
// rules' full check, and the games end.
TEST(SimulationPlayer, WholeGamesOfLegalMoves) {
  for (std::uint32_t seed : {5u, 8u}) {
    ComputerGame game(seed);
    ASSERT_TRUE(game.graph);
    for (int moves = 0; !game.table.Game.GameOver && moves < 300; ++moves) {
      TRunToEnd control;
      const TMoveRecord move = ChooseComputerMove(TakeComputerPosition(game.table.Game), game.table.Words,
                                                  &*game.graph, kArchmasterLevel, true, control, 0.005);
      EXPECT_TRUE(game.Accepts(move)) << "seed " << seed << " move " << moves;
      game.table.Host.ComputerFinished();
      ComputerMoveDone(game.ctx, move);
    }
    EXPECT_TRUE(game.table.Game.GameOver) << "seed " << seed;
  }
}

}  // namespace
}  // namespace kem
