// The figures read back from recorded games: per player, per opponent of one player,
// and one player's results over time, for four small games of known sums.
#include <gtest/gtest.h>

#include "tests/stats/finished_game_fixture.h"

namespace kem::test {
namespace {

// Records four small games and compares the database's figures with sums worked out by hand.
// TRecordedGames stores the games before each of its tests and keeps their ids oldest first, so
// the expected rows can name a game as 1 to 4 and ExpectFigures can turn that into an id. A player
// is a name together with a level, which makes the computer at levels 3 and 5 two players. The
// last test stands apart, with a database of its own for Polish letters.
const TPlayerKey kAla{"Ala", 0};
const TPlayerKey kOla{"Ola", 0};
const TPlayerKey kComputer3{"Komputer", 3};
const TPlayerKey kComputer5{"Komputer", 5};

// G1 Ala beats the computer at level 3; G2 Ola and Ala draw; G3 the computer and Ola
// share the first place before Ala; G4 the computer at level 5 beats Ala.
std::vector<TFinishedGame> FourGames() {
  const TFixtureSeat ala{1, TSeatKind::Local, "Ala", 0};
  const TFixtureSeat computer{2, TSeatKind::Computer, "Komputer", 0};
  // Takes the seat by value, so the two patterns above stay unchanged from game to game.
  auto with = [](TFixtureSeat seat, int number, std::int32_t score) {
    seat.Seat = number;
    seat.Score = score;
    return seat;
  };
  // The points of the moves add up to the final scores, as in G1 with 70 + 0 + 50 = 120 and 40 +
  // 60 = 100. A changed move needs its seat's score changed too, and the expected rows below. The
  // closing 5 in G4 is the computer's level; the others take the default 3.
  return {
      FixtureGame({with(ala, 1, 120), with(computer, 2, 100)},
                  {{1, " h8 kotek,70", 7, 30, false},
                   {2, " i9 ta,40", 2, 2, false},
                   {1, ": pas", 0, 10, true},
                   {2, " a1 ot,60", 2, std::nullopt, std::nullopt},
                   {1, " b2 as,50", 2, 20, false}},
                  1000),
      FixtureGame({{1, TSeatKind::Remote, "Ola", 30}, with(ala, 2, 30)},
                  {{1, " h8 kot,30", 3, 15, false}, {2, " h9 ola,30", 3, std::nullopt, std::nullopt}}, 2000),
      FixtureGame({with(ala, 1, 10), with(computer, 2, 80), {3, TSeatKind::Remote, "Ola", 80}},
                  {{1, " h8 al,10", 2, 5, false},
                   {2, " j8 zebrali,80", 7, std::nullopt, std::nullopt},
                   {3, " k8 alkowa,80", 7, std::nullopt, std::nullopt}},
                  3000),
      FixtureGame({with(ala, 1, 0), with(computer, 2, 20)},
                  {{1, ": wymiana abc", 0, 8, false}, {2, " h8 ma,20", 2, std::nullopt, std::nullopt}}, 4000, 5),
  };
}

struct TRecordedGames : testing::Test {
  void SetUp() override {
    for (const TFinishedGame& game : FourGames()) {
      ASSERT_EQ(db.RecordFinishedGame(game), TRecordOutcome::Recorded);
    }
    // The list comes newest first, so putting each id at the front turns it round: ids[0] is G1
    // and ids[3] is G4.
    for (const TGameListEntry& game : db.Games()) ids.insert(ids.begin(), game.Id);  // oldest first
    ASSERT_EQ(ids.size(), 4u);
  }

  // Must stay declared before db: db takes its path from it, and members are destroyed in reverse
  // order, so the database closes before the folder is removed.
  TDatabaseFolder folder;
  TGameDatabase db{folder.File()};
  std::vector<std::int64_t> ids;
};

// The tables fill this by position, so a field moved or added here shifts their columns.
struct TExpected {
  TPlayerKey Player;
  int Games, Wins, Draws, Losses;
  double AverageScore;
  int Moves;
  double AveragePerMove;
  std::int32_t BestMove;
  std::string BestMoveWords;
  int BestMoveGame;  // 1..4, 0 none
  int SevenTileMoves, HintMoves;
  std::optional<double> AverageSeconds;
};

void ExpectFigures(const TPlayerFigures& got, const TExpected& want, const std::vector<std::int64_t>& ids) {
  SCOPED_TRACE(want.Player.Name + " " + std::to_string(want.Player.Level));
  EXPECT_EQ(got.Player, want.Player);
  EXPECT_EQ(got.Games, want.Games);
  EXPECT_EQ(got.Wins, want.Wins);
  EXPECT_EQ(got.Draws, want.Draws);
  EXPECT_EQ(got.Losses, want.Losses);
  EXPECT_NEAR(got.AverageScore, want.AverageScore, 1e-9);
  EXPECT_EQ(got.Moves, want.Moves);
  EXPECT_NEAR(got.AveragePerMove, want.AveragePerMove, 1e-9);
  EXPECT_EQ(got.BestMove, want.BestMove);
  EXPECT_EQ(got.BestMoveWords, want.BestMoveWords);
  EXPECT_EQ(got.BestMoveGame, want.BestMoveGame == 0 ? 0 : ids[want.BestMoveGame - 1]);
  EXPECT_EQ(got.SevenTileMoves, want.SevenTileMoves);
  EXPECT_EQ(got.HintMoves, want.HintMoves);
  // Fatal, so that the values below are read only when both sides have one.
  ASSERT_EQ(got.AverageSeconds.has_value(), want.AverageSeconds.has_value());
  if (want.AverageSeconds) {
    EXPECT_NEAR(*got.AverageSeconds, *want.AverageSeconds, 1e-9);
  }
}

// Ala's row shows the sums: scores 120 + 30 + 10 + 0 = 160 over 4 games and 6 moves, and times 30
// + 10 + 20 + 5 + 8 = 73 over the 5 moves that have one.
TEST_F(TRecordedGames, EveryPlayerHasTheFiguresOfTheirGamesMostGamesFirst) {
  // Passes and exchanges are moves of 0 points; an unknown time is left out of its average.
  const std::vector<TExpected> want = {
      {kAla, 4, 1, 1, 2, 160.0 / 4, 6, 160.0 / 6, 70, "kotek", 1, 1, 1, 73.0 / 5},
      {kComputer3, 2, 0, 1, 1, 90, 3, 60, 80, "zebrali", 3, 1, 0, 2},
      {kOla, 2, 0, 2, 0, 55, 2, 55, 80, "alkowa", 3, 1, 0, 15},
      {kComputer5, 1, 1, 0, 0, 20, 1, 20, 20, "ma", 4, 0, 0, std::nullopt},
  };
  const std::vector<TPlayerFigures> got = db.PlayerSummaries();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) ExpectFigures(got[i], want[i], ids);
}

TEST_F(TRecordedGames, AgainstEachOpponentTheResultIsCountedBetweenTheTwoSeats) {
  // In G3 Ala is second to both who share the first place: a loss against each.
  const std::vector<TExpected> want = {
      {kAla, 2, 1, 0, 1, 65, 4, 32.5, 70, "kotek", 1, 1, 1, 65.0 / 4},
      {kAla, 2, 0, 1, 1, 20, 2, 20, 30, "ola", 2, 0, 0, 5},
      {kAla, 1, 0, 0, 1, 0, 1, 0, 0, "", 4, 0, 0, 8},
  };
  const std::vector<TOpponentFigures> got = db.OpponentFigures(kAla);
  ASSERT_EQ(got.size(), want.size());
  const std::vector<TPlayerKey> opponents = {kComputer3, kOla, kComputer5};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].Opponent, opponents[i]);
    ExpectFigures(got[i].Figures, want[i], ids);
  }
}

// Each point holds the best score among the other seats. In G3 two seats are ahead with 80, yet
// Ala's place is 2, because a shared first place takes up one number.
TEST_F(TRecordedGames, ResultsOverTimeFollowTheGamesInOrder) {
  const std::vector<TResultPoint> got = db.ResultsOverTime(kAla);
  const std::vector<TResultPoint> want = {
      {ids[0], 1000, 120, 100, 1, 2}, {ids[1], 2000, 30, 30, 1, 2}, {ids[2], 3000, 10, 80, 2, 3}, {ids[3], 4000, 0, 20, 2, 2}};
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].GameId, want[i].GameId);
    EXPECT_EQ(got[i].FinishedAt, want[i].FinishedAt);
    EXPECT_EQ(got[i].Score, want[i].Score);
    EXPECT_EQ(got[i].BestOther, want[i].BestOther);
    EXPECT_EQ(got[i].Place, want[i].Place);
    EXPECT_EQ(got[i].Seats, want[i].Seats);
  }
  EXPECT_TRUE(db.ResultsOverTime({"Nikt", 0}).empty());
}

TEST_F(TRecordedGames, TheListIsNewestFirstWithItsSeatsAndEachGameKeepsItsSavedFile) {
  // Two entries after skipping one: G4 is passed over, leaving G3 and G2.
  const std::vector<TGameListEntry> page = db.Games(2, 1);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].Id, ids[2]);
  EXPECT_EQ(page[1].Id, ids[1]);
  const TGameListEntry& g3 = page[0];
  EXPECT_EQ(g3.FinishedAt, 3000);
  EXPECT_EQ(g3.Dictionary, "slowa-win.txt");
  EXPECT_EQ(g3.Moves, 3);
  ASSERT_EQ(g3.Seats.size(), 3u);
  EXPECT_EQ(g3.Seats[1].Name, "Komputer");
  EXPECT_TRUE(g3.Seats[1].Computer);
  EXPECT_EQ(g3.Seats[1].Level, 3);
  EXPECT_EQ(g3.Seats[1].Place, 1);
  EXPECT_TRUE(g3.Seats[2].Remote);
  EXPECT_EQ(g3.Seats[2].Score, 80);
  EXPECT_EQ(g3.Seats[0].Place, 2);

  const std::optional<std::vector<std::uint8_t>> bytes = db.SavedGameBytes(ids[2]);
  ASSERT_TRUE(bytes);
  // The games are built anew here, so this also needs equal games to encode to equal bytes.
  EXPECT_EQ(*bytes, EncodeGameFile(FourGames()[2].Game));
  EXPECT_FALSE(db.SavedGameBytes(ids[3] + 1));
  // Kept compressed: a game file is mostly positions that differ little.
  TRawConnection raw(folder.File());
  // MAX takes the largest of the four stored games, so each of them is under a quarter of G3's
  // plain size.
  EXPECT_LT(raw.Value("SELECT MAX(length(saved_game)) FROM games").toULongLong(), bytes->size() / 4);
}

TEST(GameDatabaseTexts, NamesAndWordsKeepTheirPolishLetters) {
  TDatabaseFolder folder;
  TGameDatabase db(folder.File());
  const std::string name = "\xA3ucja \xAF\xF3\xB3w";  // Łucja Żółw
  ASSERT_EQ(db.RecordFinishedGame(FixtureGame({{1, TSeatKind::Local, name, 21}}, {{1, " h8 \xBF\xF3\xB3w,21", 4, std::nullopt, std::nullopt}}, 5)),
            TRecordOutcome::Recorded);
  const std::vector<TPlayerFigures> players = db.PlayerSummaries();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].Player.Name, name);
  EXPECT_EQ(players[0].BestMoveWords, "\xBF\xF3\xB3w");
  // A player alone at the table holds first place with nobody to share it, which counts as a win.
  EXPECT_EQ(players[0].Wins, 1);
}

}  // namespace
}  // namespace kem::test
