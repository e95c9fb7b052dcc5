// Opening the database when it is not sound: a damaged file is set aside with a
// message and a new database started; a database another program holds keeps the
// game waiting beside it until the next opening; two writers at once lose nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <thread>

#include "stats/pending_games.h"
#include "tests/stats/finished_game_fixture.h"

namespace kem::test {
namespace {

// Opens TGameDatabase on files that are damaged, locked or shared, and checks both what it reports
// and what is left on disk. OneGame supplies a two-move game told apart only by its finishing
// time, and ReadAll and WriteAll work on the files beneath the database. Where a test prepares or
// alters a database file, a block closes the earlier TGameDatabase first. A game that could not be
// written goes through the pending folder, and the next opening takes it in.
TFinishedGame OneGame(std::int64_t at) {
  return FixtureGame({{1, TSeatKind::Local, "Ala", 70}, {2, TSeatKind::Computer, "Komputer", 20}},
                     {{1, " h8 kotek,70", 7, 40, true}, {2, " i9 ta,20", 2, std::nullopt, std::nullopt}}, at);
}

QByteArray ReadAll(const std::filesystem::path& file) {
  QFile in(QString::fromStdString(file.string()));
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// ReadWrite creates a missing file but does not truncate an existing one: bytes past the written
// part stay. The page damage relies on this, and a shorter text needs the old file removed first.
void WriteAll(const std::filesystem::path& file, const QByteArray& bytes, qint64 at = 0) {
  QFile out(QString::fromStdString(file.string()));
  ASSERT_TRUE(out.open(QIODevice::ReadWrite));
  out.seek(at);
  out.write(bytes);
}

// A sound database with one game whose second page (the games table) is overwritten.
void DamagedPages(const std::filesystem::path& file) {
  {
    TGameDatabase db(file);
    ASSERT_EQ(db.RecordFinishedGame(OneGame(1)), TRecordOutcome::Recorded);
  }
  // The first 4096 bytes, with SQLite's header, stay whole, so the file still begins like a
  // database and the damage lies further in.
  WriteAll(file, QByteArray(4096, '\xA5'), 4096);
}

// 23 bytes 300 times make 6900, well past SQLite's 100-byte header. An empty file would not do,
// since SQLite takes it for a new database.
void NoDatabase(const std::filesystem::path& file) { WriteAll(file, QByteArray("To nie jest baza gier.\n").repeated(300)); }

TEST(DatabaseOpening, ADamagedFileIsSetAsideWithAMessageAndANewDatabaseWorks) {
  const struct {
    const char* Name;
    void (*Make)(const std::filesystem::path&);
  } cases[] = {{"no database", NoDatabase}, {"damaged pages", DamagedPages}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDatabaseFolder folder;
    c.Make(folder.File());
    // Read before the opening, which moves the file away.
    const QByteArray before = ReadAll(folder.File());
    TGameDatabase db(folder.File());
    ASSERT_TRUE(db.IsOpen());
    const QStringList aside = QDir(folder.Folder.path()).entryList({"gry.sqlite.uszkodzona-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(ReadAll(std::filesystem::path(folder.Folder.filePath(aside[0]).toStdString())), before);
    // The literal is split because "\xB3a" would be read as one longer hex escape.
    EXPECT_NE(db.OpenMessage().find("by\xB3" "a uszkodzona"), std::string::npos) << db.OpenMessage();
    EXPECT_NE(db.OpenMessage().find(aside[0].toStdString()), std::string::npos) << db.OpenMessage();
    EXPECT_TRUE(db.Games().empty());
    EXPECT_EQ(db.RecordFinishedGame(OneGame(2)), TRecordOutcome::Recorded);
    EXPECT_EQ(db.Games().size(), 1u);
  }
}

TEST(DatabaseOpening, AGameTheLockedDatabaseCannotTakeWaitsAndIsRecordedAtTheNextOpening) {
  TDatabaseFolder folder;
  { TGameDatabase made(folder.File()); }
  TRawConnection other(folder.File());
  // IMMEDIATE takes the write lock at once, while in WAL mode others can still read.
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
  ASSERT_TRUE(other.Exec("INSERT INTO games VALUES (100, 50, 'inny', 0, x'00')"));
  {
    TGameDatabase db(folder.File(), 50);
    ASSERT_TRUE(db.IsOpen());
    EXPECT_EQ(db.RecordFinishedGame(OneGame(60)), TRecordOutcome::Pending);
    EXPECT_EQ(PendingFiles(PendingFolder(folder.File())).size(), 1u);
    EXPECT_TRUE(db.Games().empty());  // the other's game is not written yet
  }
  ASSERT_TRUE(other.Exec("COMMIT"));

  TGameDatabase later(folder.File());
  EXPECT_TRUE(PendingFiles(PendingFolder(folder.File())).empty());
  const std::vector<TGameListEntry> games = later.Games();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].FinishedAt, 60);
  EXPECT_EQ(games[0].Moves, 2);
  EXPECT_EQ(games[1].Id, 100);
  const TPlayerFigures ala = later.PlayerSummaries()[0];
  EXPECT_EQ(ala.Player.Name, "Ala");
  // The seven tiles, the hint and the 40 seconds come from OneGame's first move, so the notes too
  // survived the wait.
  EXPECT_EQ(ala.SevenTileMoves, 1);
  EXPECT_EQ(ala.HintMoves, 1);
  EXPECT_EQ(ala.AverageSeconds, 40);
  EXPECT_EQ(other.Value("PRAGMA integrity_check").toString(), "ok");
}

TEST(DatabaseOpening, APendingFileCutShortIsLeftForAPersonToSee) {
  TDatabaseFolder folder;
  const std::filesystem::path waiting = PendingFolder(folder.File());
  ASSERT_TRUE(KeepPendingGame(waiting, GameRows(OneGame(70))));
  const std::filesystem::path file = PendingFiles(waiting).at(0);
  const QByteArray whole = ReadAll(file);
  // From a single byte kept to a single byte lacking: no cut may pass for a game or cost the file.
  for (const qsizetype cut : {qsizetype{1}, qsizetype{12}, whole.size() / 2, whole.size() - 1}) {
    std::filesystem::remove(file);
    WriteAll(file, whole.left(cut));
    TGameDatabase db(folder.File());
    EXPECT_TRUE(db.Games().empty()) << cut;
    EXPECT_EQ(PendingFiles(waiting).size(), 1u) << cut;
  }
  std::filesystem::remove(file);
  WriteAll(file, whole);
  EXPECT_EQ(TGameDatabase(folder.File()).Games().size(), 1u);
}

TEST(DatabaseOpening, TwoWritersAtOnceRecordEveryGame) {
  TDatabaseFolder folder;
  constexpr int kGames = 20;
  auto writer = [&folder](int first) {
    // Opened inside the thread, as a Qt SQL connection may be used only by the thread that made
    // it.
    TGameDatabase db(folder.File());
    for (int i = 0; i < kGames; ++i) EXPECT_EQ(db.RecordFinishedGame(OneGame(first + i)), TRecordOutcome::Recorded);
  };
  std::thread a(writer, 0);
  std::thread b(writer, 1000);
  a.join();
  b.join();
  TGameDatabase db(folder.File());
  EXPECT_EQ(db.Games().size(), 2u * kGames);
  // Each game has one move of Ala's, so 40 games give 40 moves.
  EXPECT_EQ(db.PlayerSummaries()[0].Moves, 2 * kGames);
  TRawConnection raw(folder.File());
  EXPECT_EQ(raw.Value("PRAGMA integrity_check").toString(), "ok");
}

}  // namespace
}  // namespace kem::test
