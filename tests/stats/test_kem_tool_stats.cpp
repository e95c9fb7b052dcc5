// kem-tool stats: finished self-played games added to a database, and its figures as
// JSON, which must agree with the games' own files; a game not over is refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/stats/finished_game_fixture.h"
#include "tests/tool_runner.h"

namespace kem::test {
namespace {

// Runs kem-tool by its command lines and holds its answers against the game files themselves.
// Self-play writes the games, stats --add takes them into a database, and stats --json gives the
// figures, while ReadGameFile supplies the scores and moves to compare. Every path comes from In,
// inside a folder that goes away with the test.
const std::string kWords = KEM_TEST_DATA "/computer_words.txt";

struct TToolDatabase : testing::Test {
  std::string In(const char* name) const { return folder.Folder.filePath(name).toStdString(); }

  TDatabaseFolder folder;
};

TEST_F(TToolDatabase, FiguresOfAddedGamesAgreeWithTheGameFiles) {
  // In only forms a path, so the folder for the games is made here.
  ASSERT_TRUE(QDir(folder.Folder.path()).mkdir("gry"));
  ASSERT_EQ(RunKemTool("selfplay --dict " + kWords + " --seed 31 --games 2 --level 2 --json --save-games " + In("gry"))
                .ExitCode,
            0);
  // The files are named by seed: two games from seed 31 give 31 and 32.
  const std::string games = In("gry/gra-31.kemgra") + " " + In("gry/gra-32.kemgra");
  const TToolRun add = RunKemTool("stats --db " + In("gry.sqlite") + " --add " + games, true);
  ASSERT_EQ(add.ExitCode, 0) << add.Output;
  EXPECT_EQ(add.Output, "2 added\n");

  std::int64_t scores = 0;
  std::size_t moves = 0;
  for (const char* name : {"gry/gra-31.kemgra", "gry/gra-32.kemgra"}) {
    const TGameFileRead read = ReadGameFile(In(name));
    ASSERT_TRUE(read.Game);
    scores += read.Game->Game.Player(1).Score + read.Game->Game.Player(2).Score;
    moves += read.Game->Record.Moves.size();
  }
  const TToolRun run = RunKemTool("stats --db " + In("gry.sqlite") + " --json");
  ASSERT_EQ(run.ExitCode, 0);
  QJsonParseError error;
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.Output), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.Output;
  EXPECT_EQ(json["games"].toInt(), 2);
  EXPECT_EQ(json["moves"].toInt(), static_cast<int>(moves));
  EXPECT_GT(json["file_bytes"].toInt(), 0);
  // Both seats of every game are the computer at level 2: one player of four games.
  const QJsonArray players = json["players"].toArray();
  ASSERT_EQ(players.size(), 1);
  const QJsonObject computer = players[0].toObject();
  EXPECT_EQ(computer["name"].toString(), "Komputer");
  EXPECT_EQ(computer["level"].toInt(), 2);
  EXPECT_EQ(computer["games"].toInt(), 4);
  EXPECT_EQ(computer["wins"].toInt() + computer["draws"].toInt() + computer["losses"].toInt(), 4);
  // Both sides of each game belong to this one player, so a decided game adds a win and a loss,
  // and a draw adds two draws.
  EXPECT_EQ(computer["wins"].toInt(), computer["losses"].toInt());
  // Two games of two seats make four results; the margin admits a figure rounded to hundredths.
  EXPECT_NEAR(computer["average_score"].toDouble(), scores / 4.0, 0.005);
  EXPECT_EQ(computer["moves"].toInt(), static_cast<int>(moves));
  EXPECT_GT(computer["best_move"].toObject()["score"].toInt(), 0);
  EXPECT_TRUE(computer["average_seconds"].isNull());  // no times in a saved game
  // Its one opponent is itself, from the other seat.
  EXPECT_EQ(computer["opponents"].toArray().size(), 1);
}

TEST_F(TToolDatabase, AGameNotOverIsRefusedAndNothingIsAdded) {
  ASSERT_EQ(RunKemTool("selfplay --dict " + kWords + " --seed 5 --stop-after 3 --save " + In("pol.kemgra")).ExitCode, 0);
  const TToolRun add = RunKemTool("stats --db " + In("gry.sqlite") + " --add " + In("pol.kemgra"), true);
  EXPECT_EQ(add.ExitCode, 1);
  EXPECT_NE(add.Output.find("the game is not over"), std::string::npos) << add.Output;
  // Read directly rather than through the tool, so a game stored in spite of the error would show.
  TGameDatabase db(In("gry.sqlite"));
  EXPECT_TRUE(db.Games().empty());
  // Nothing has made this database, and asking for figures without --add must fail.
  EXPECT_NE(RunKemTool("stats --db " + In("brak.sqlite")).ExitCode, 0);
}

}  // namespace
}  // namespace kem::test
