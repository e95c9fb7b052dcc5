// The score chart: one line per seat of the game's record with the score after each
// of its moves, the final score last once the game is over; seats of one name stay
// lines of their own, told apart by their seat.
#include <gtest/gtest.h>

#include <map>

#include "rules/end_of_game.h"
#include "screen/score_chart.h"
#include "screen/score_course.h"
#include "tests/saved_game_fixture.h"

namespace kem::test {
namespace {

using TExpected = std::map<int, std::vector<std::pair<int, std::int32_t>>>;

// Read from the positions, not from the moves' values: a seat's score after move k is
// its score where the next turn began; after the last move, the final score less what
// the end took or gave, or where the current turn began.
TExpected ScoresOfThePositions(const THeadlessGame& table) {
  const std::vector<TPlayedMove>& moves = table.Record.Moves;
  const TGameState& now = table.Game;
  TExpected expected;
  for (std::size_t k = 0; k < moves.size(); ++k) {
    const int seat = moves[k].Move.Seat;
    if (expected[seat].empty()) expected[seat].push_back({0, 0});
    std::int32_t after = 0;
    if (k + 1 < moves.size()) {
      after = moves[k + 1].Before.Player(seat).Score;
    } else if (now.GameOver) {
      after = now.Player(seat).Score - EndAdjustment(now, table.Settings, seat);
    } else {
      after = table.Record.TurnStart.Player(seat).Score;
    }
    expected[seat].push_back({static_cast<int>(k + 1), after});
  }
  if (now.GameOver) {
    for (auto& [seat, points] : expected) points.push_back({static_cast<int>(moves.size() + 1), now.Player(seat).Score});
  }
  return expected;
}

TEST(ScoreChart, EachSeatsLineFollowsTheGameAndEndsAtTheFinalScore) {
  for (const std::size_t moves : {std::size_t{7}, std::size_t{1000}}) {
    SCOPED_TRACE(moves);
    TThreadedTable t({1, 1, 1});  // three seats, all "Komputer"
    TGameContext ctx = t.Context();
    ASSERT_TRUE(StartGame(ctx, 5));
    PlayComputerMoves(t, moves);
    const bool over = moves > 7;
    ASSERT_EQ(t.table.Game.GameOver, over);

    const TExpected expected = ScoresOfThePositions(t.table);
    const std::vector<TScoreLine> course = ScoreCourse(t.table.Record, t.table.Game);
    ASSERT_EQ(course.size(), 3u);
    for (const TScoreLine& line : course) {
      std::vector<std::pair<int, std::int32_t>> points;
      for (const TScorePoint& point : line.Points) points.push_back({point.Move, point.Score});
      EXPECT_EQ(points, expected.at(line.Seat)) << "seat " << line.Seat;
      EXPECT_EQ(line.Ended, over);
    }

    TScoreChart chart;
    chart.ShowGame(t.table.Record, t.table.Game, {"Komputer", "Komputer", "Komputer", ""});
    const QList<QLineSeries*> lines = chart.Lines();
    ASSERT_EQ(lines.size(), 3);
    for (int seat = 1; seat <= 3; ++seat) {
      const QLineSeries& line = *lines[seat - 1];
      EXPECT_EQ(line.name(), QString("Komputer (Gracz %1)").arg(seat));
      const auto& want = expected.at(seat);
      ASSERT_EQ(line.count(), static_cast<int>(want.size()));
      for (int i = 0; i < line.count(); ++i) {
        EXPECT_EQ(line.at(i), QPointF(want[i].first, want[i].second)) << "seat " << seat << " point " << i;
      }
      if (over) {
        EXPECT_EQ(line.points().back().y(), t.table.Game.Player(seat).Score);
      }
    }
  }
}

// Before the first move there is nothing to draw; a new game clears the last one's lines.
TEST(ScoreChart, AGameWithoutMovesHasNoLines) {
  TThreadedTable t({1, 1});
  TGameContext ctx = t.Context();
  ASSERT_TRUE(StartGame(ctx, 3));
  PlayComputerMoves(t, 2);
  TScoreChart chart;
  chart.ShowGame(t.table.Record, t.table.Game, {"Ala", "Ola", "", ""});
  ASSERT_EQ(chart.Lines().size(), 2);
  TGameRecord empty;
  chart.ShowGame(empty, TGameState{}, {"Ala", "Ola", "", ""});
  EXPECT_TRUE(chart.Lines().isEmpty());
  EXPECT_TRUE(ScoreCourse(empty, TGameState{}).empty());
}

}  // namespace
}  // namespace kem::test
