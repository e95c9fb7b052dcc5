// Test helpers for saved games: a game of computer seats (and maybe one person)
// played on real threads with the small dictionary of tests/data.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>

#include "ai/threaded_host.h"
#include "rules/game_setup.h"
#include "tests/computer_fixture.h"
#include "tests/headless_fixture.h"

namespace kem::test {

constexpr auto kMoveWait = std::chrono::seconds(60);

// A table whose seats have the controllers given (see Seat), level 5, timed.
struct TThreadedTable {
  explicit TThreadedTable(std::initializer_list<std::uint8_t> controllers) {
    Seat(table, controllers);
    table.Settings.CPULevel = 4;
    table.Settings.TimeForMove = 3;  // 2 minutes a move
    table.Settings.TimeForGame = 5;  // 30 minutes a game
  }
  TGameContext Context() { return host.Context(); }

  THeadlessGame table;
  TThreadedHost host{table, ComputerWords()};
};

// Plays computer moves until the record holds `moves` moves or the game ends.
inline void PlayComputerMoves(TThreadedTable& t, std::size_t moves) {
  while (!t.table.Game.GameOver && t.table.Record.Moves.size() < moves) {
    ASSERT_TRUE(t.host.DeliverComputerMove(kMoveWait));
  }
}

// The position parts a game file keeps: without the local move record, the
// observer and waiting flags and the texts of the last judged move.
inline TGameState KeptPosition(TGameState game) {
  game.LocalMove = {};
  game.Observer = game.WaitingForHost = game.Paused = false;
  game.BadWords.clear();
  game.MoveText.clear();
  return game;
}

}  // namespace kem::test
