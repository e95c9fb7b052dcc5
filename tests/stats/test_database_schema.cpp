// The database's schema: made fresh at the last version, and a database of the first
// version brought up to date with its games kept.
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "stats/database_schema.h"
#include "tests/stats/finished_game_fixture.h"

namespace kem::test {
namespace {

// Looks at the schema from both sides: TGameDatabase opens a new file or a version-one file, and a
// raw connection reads or writes the same file with plain SQL. Opening alone brings an old file up
// to date, as no other call stands between it and the checks. The old file is written and its
// connection closed before TGameDatabase sees it.
TEST(DatabaseSchema, AFreshDatabaseHasTheLastVersionInWalMode) {
  TDatabaseFolder folder;
  {
    TGameDatabase db(folder.File());
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.OpenMessage(), "");
  }
  // One step leads to each version, so a step added without raising the constant, or the reverse,
  // fails here.
  EXPECT_EQ(static_cast<int>(SchemaSteps().size()), kGameDatabaseVersion);
  TRawConnection raw(folder.File());
  EXPECT_EQ(raw.Value("PRAGMA user_version").toInt(), kGameDatabaseVersion);
  // WAL mode is stored in the file, so a connection that never asked for it sees it too.
  EXPECT_EQ(raw.Value("PRAGMA journal_mode").toString(), "wal");
  const QSqlRecord moves = raw.Db().record("moves");
  // The last two columns, seconds and hint_used, are those the first version's table lacks.
  for (const char* column : {"game_id", "number", "seat", "kind", "words", "score", "tiles_laid", "seconds", "hint_used"}) {
    EXPECT_TRUE(moves.contains(column)) << column;
  }
}

// The first version as it was released, with one game: Ala 90 beat the computer at
// level 2 with 80, a seven-tile move of 90 against 80 points.
const char* const kVersionOne[] = {
    "CREATE TABLE games (id INTEGER PRIMARY KEY, finished_at INTEGER NOT NULL,"
    " dictionary TEXT NOT NULL, network INTEGER NOT NULL, saved_game BLOB NOT NULL)",
    "CREATE TABLE seats (game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
    " seat INTEGER NOT NULL, name TEXT NOT NULL, kind INTEGER NOT NULL, level INTEGER,"
    " score INTEGER NOT NULL, place INTEGER NOT NULL, PRIMARY KEY (game_id, seat))",
    "CREATE TABLE moves (game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
    " number INTEGER NOT NULL, seat INTEGER NOT NULL, kind TEXT NOT NULL, words TEXT NOT NULL,"
    " score INTEGER NOT NULL, tiles_laid INTEGER, PRIMARY KEY (game_id, number))",
    "PRAGMA user_version = 1",
    "INSERT INTO games VALUES (7, 1700000000, 'slowa-win.txt', 0, x'00')",
    "INSERT INTO seats VALUES (7, 1, 'Ala', 2, NULL, 90, 1), (7, 2, 'Komputer', 1, 2, 80, 2)",
    "INSERT INTO moves VALUES (7, 1, 1, 'ruch', 'kotlecik', 90, 7), (7, 2, 2, 'ruch', 'ta', 80, 2)",
};

TEST(DatabaseSchema, AVersionOneDatabaseIsBroughtUpToDateWithItsGamesKept) {
  TDatabaseFolder folder;
  {
    TRawConnection raw(folder.File());
    // Order matters: the tables come before their rows, and games before the seats and moves that
    // refer to it.
    for (const char* statement : kVersionOne) ASSERT_TRUE(raw.Exec(statement)) << statement;
  }
  TGameDatabase db(folder.File());
  ASSERT_TRUE(db.IsOpen());
  EXPECT_EQ(db.OpenMessage(), "");

  const std::vector<TGameListEntry> games = db.Games();
  ASSERT_EQ(games.size(), 1u);
  // The id must survive, since seats and moves find their game by it.
  EXPECT_EQ(games[0].Id, 7);
  EXPECT_EQ(games[0].FinishedAt, 1700000000);
  ASSERT_EQ(games[0].Seats.size(), 2u);
  EXPECT_EQ(games[0].Seats[1].Level, 2);
  const std::vector<TPlayerFigures> players = db.PlayerSummaries();
  ASSERT_EQ(players.size(), 2u);
  // Ala's level is NULL in the table and reads back as 0 in the key.
  EXPECT_EQ(players[0].Player, (TPlayerKey{"Ala", 0}));
  EXPECT_EQ(players[0].Wins, 1);
  EXPECT_EQ(players[0].SevenTileMoves, 1);
  EXPECT_EQ(players[0].BestMoveWords, "kotlecik");
  EXPECT_FALSE(players[0].AverageSeconds);  // the first version kept no times
  EXPECT_EQ(players[1].Player, (TPlayerKey{"Komputer", 2}));
  EXPECT_EQ(players[1].Losses, 1);

  // The new columns take the next game's notes.
  ASSERT_EQ(db.RecordFinishedGame(FixtureGame({{1, TSeatKind::Local, "Ala", 5}}, {{1, " h8 ta,5", 2, 12, true}}, 1800000000)),
            TRecordOutcome::Recorded);
  const TPlayerFigures ala = db.PlayerSummaries()[0];
  EXPECT_EQ(ala.Games, 2);
  ASSERT_TRUE(ala.AverageSeconds);
  // Only the new move has a time. The old one is left out, not counted as 0 seconds, which would
  // give 6.
  EXPECT_DOUBLE_EQ(*ala.AverageSeconds, 12);
  EXPECT_EQ(ala.HintMoves, 1);
  TRawConnection raw(folder.File(), "after");
  EXPECT_EQ(raw.Value("PRAGMA user_version").toInt(), kGameDatabaseVersion);
}

}  // namespace
}  // namespace kem::test
