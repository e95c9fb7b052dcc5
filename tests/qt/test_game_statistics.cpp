// The program keeps every game it plays to the end in the game database of its data
// folder, with the time of each move; a game opened after its end is not kept again.
#include "app/game_statistics.h"
#include "program_fixture.h"
#include "stats/game_database.h"
#include "stats/pending_games.h"
#include "tests/stats/finished_game_fixture.h"

namespace kem {
namespace {

struct GameStatisticsTest : test::ProgramFixture {
  GameStatisticsTest() { program.Session.Folders.Data = std::filesystem::path(Folder()) / "dane"; }

  void PlayComputersToTheEnd() {
    program.Session.StartNewGame(11);
    ASSERT_TRUE(WaitFor([this] { return windows.End->isVisible(); }));
  }

  std::filesystem::path Database() const { return program.Session.Folders.Data / "gry.sqlite"; }
};

TEST_F(GameStatisticsTest, AGamePlayedToItsEndIsKeptWithItsMovesAndTheirTimes) {
  WriteFile("slowa-win.txt", test::kSmallDictionary);
  Start();
  ChooseSeats({1, 1, 0, 0});
  PlayComputersToTheEnd();
  windows.Statistics->WaitForWrites();

  TGameDatabase db(Database());
  const std::vector<TGameListEntry> games = db.Games();
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].Moves, static_cast<int>(program.Session.Record.Moves.size()));
  ASSERT_EQ(games[0].Seats.size(), 2u);
  for (const TGameSeat& seat : games[0].Seats) {
    EXPECT_TRUE(seat.Computer);
    EXPECT_EQ(seat.Score, program.Session.Game.Player(seat.Seat).Score);
  }
  const std::vector<TPlayerFigures> players = db.PlayerSummaries();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].Moves, games[0].Moves);
  EXPECT_TRUE(players[0].AverageSeconds);  // every move played here has its time
  const std::optional<std::vector<std::uint8_t>> bytes = db.SavedGameBytes(games[0].Id);
  ASSERT_TRUE(bytes);
  const TGameFileRead saved = DecodeGameFile(*bytes);
  ASSERT_TRUE(saved.Game) << saved.Error;
  EXPECT_EQ(saved.Game->Record.Lines, program.Session.Record.Lines);

  // The results shown again for the same game keep it once.
  windows.Statistics->GameEnded();
  windows.Statistics->WaitForWrites();
  EXPECT_EQ(TGameDatabase(Database()).Games().size(), 1u);
}

TEST_F(GameStatisticsTest, AGameLeftWaitingByAnEarlierRunGoesInAtTheStart) {
  const TFinishedGame waiting =
      test::FixtureGame({{1, TSeatKind::Local, "Ala", 30}}, {{1, " h8 kot,30", 3, 9, false}}, 100);
  ASSERT_TRUE(KeepPendingGame(PendingFolder(Database()), GameRows(waiting)));
  WriteFile("slowa-win.txt", test::kSmallDictionary);
  Start();
  windows.Statistics->WaitForWrites();

  EXPECT_TRUE(PendingFiles(PendingFolder(Database())).empty());
  const std::vector<TGameListEntry> games = TGameDatabase(Database()).Games();
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].FinishedAt, 100);
  EXPECT_EQ(games[0].Seats[0].Name, "Ala");
}

}  // namespace
}  // namespace kem
