// A whole game of three computer seats made into the database's rows: every move's
// points add up to each seat's final score, the tiles laid to the tiles on the board,
// also when the record holds its lines without the moves (a client that joined late).
#include <gtest/gtest.h>

#include "rules/end_of_game.h"
#include "savegame/saved_game.h"
#include "stats/game_rows.h"
#include "tests/saved_game_fixture.h"
#include "tests/stats/finished_game_fixture.h"

namespace kem::test {
namespace {

TFinishedGame PlayedGame() {
  TThreadedTable t({1, 1, 1});
  TGameContext ctx = t.Context();
  EXPECT_TRUE(StartGame(ctx, 999));
  PlayComputerMoves(t, 1000);
  EXPECT_TRUE(t.table.Game.GameOver);
  TFinishedGame finished;
  finished.Game = CaptureGame(ctx);
  finished.FinishedAt = 77;
  // Notes for all moves but the last, which is then not known.
  for (std::size_t i = 0; i + 1 < t.table.Record.Moves.size(); ++i) {
    finished.Notes.push_back({static_cast<std::int32_t>(i), i % 2 == 0});
  }
  return finished;
}

TEST(GameRows, EveryMoveOfAWholeGameIsTheSeatsAndTheBoards) {
  const TFinishedGame whole = PlayedGame();
  const TFinishedGame linesOnly = [&whole] {
    TFinishedGame game = whole;
    game.Game.Record.Moves.clear();
    return game;
  }();
  const TSavedGame& saved = whole.Game;
  // The seed deals the first move to another seat than the first, so that the turn
  // order is no seat order.
  EXPECT_NE(saved.Record.FirstSeat, 1);
  int onBoard = 0;
  for (std::uint8_t letter : saved.Game.Letters) onBoard += letter != 0;

  for (const TFinishedGame* finished : {&whole, &linesOnly}) {
    const bool movesKept = !finished->Game.Record.Moves.empty();
    SCOPED_TRACE(movesKept ? "whole record" : "lines only");
    const TGameRows rows = GameRows(*finished);
    EXPECT_EQ(rows.FinishedAt, 77);
    EXPECT_EQ(rows.SavedGame, EncodeGameFile(finished->Game));
    ASSERT_EQ(rows.Seats.size(), 3u);
    ASSERT_EQ(rows.Moves.size(), saved.Record.Moves.size());
    std::array<std::int32_t, kSeats + 1> points{};
    int laid = 0;
    for (std::size_t i = 0; i < rows.Moves.size(); ++i) {
      const TMoveRow& move = rows.Moves[i];
      EXPECT_EQ(move.Number, static_cast<int>(i) + 1);
      EXPECT_EQ(move.Seat, saved.Record.Moves[i].Move.Seat) << "move " << i + 1;
      points[static_cast<std::size_t>(move.Seat)] += move.Score;
      laid += move.TilesLaid.value_or(0);
      EXPECT_EQ(move.TilesLaid.has_value(), movesKept);
      EXPECT_EQ(move.Seconds.has_value(), movesKept && i + 1 < rows.Moves.size());
    }
    EXPECT_EQ(laid, movesKept ? onBoard : 0);
    for (const TStanding& standing : FinalStandings(saved.Game, saved.Settings)) {
      const TSeatRow& seat = rows.Seats[static_cast<std::size_t>(standing.Seat - 1)];
      EXPECT_EQ(seat.Seat, standing.Seat);
      EXPECT_EQ(seat.Play, TSeatPlay::Computer);
      EXPECT_EQ(seat.Level, 5);
      EXPECT_EQ(seat.Score, standing.Score);
      EXPECT_EQ(seat.Place, standing.Position);
      EXPECT_EQ(points[static_cast<std::size_t>(standing.Seat)] + standing.Adjustment, standing.Score);
    }
  }
}

TEST(GameRows, TheComputersLevelIsTheNumberTheMenuGivesIt) {
  // Levels 6 and 7 are held in memory above the five "kem.dat" knows.
  for (const int level : {1, 5, 6, 7}) {
    const TFinishedGame game =
        FixtureGame({{1, TSeatKind::Local, "Ala", 0}, {2, TSeatKind::Computer, "Komputer", 0}}, {}, 1, level);
    const TGameRows rows = GameRows(game);
    ASSERT_EQ(rows.Seats.size(), 2u);
    EXPECT_EQ(rows.Seats[0].Level, 0);
    EXPECT_EQ(rows.Seats[1].Level, level);
  }
}

}  // namespace
}  // namespace kem::test
