/*
 * Records finished games in an SQLite database and reads lists and figures back. A game is turned
 * into rows and written in one transaction; if that fails, the rows go to a pending folder, which
 * is tried again the next time a database object is made. The summaries by player, by opponent and
 * over time all start from one query that gives a row per seat, and are added up in memory. Text
 * is converted between Windows-1250 in the program and Unicode in the database. With no open
 * database, the reading methods return empty results.
 */
#include "stats/game_database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <map>

#include "stats/database_opening.h"
#include "stats/game_rows.h"
#include "stats/pending_games.h"
#include "stats/player_figures.h"
#include "text/cp1250.h"

namespace kem {
namespace {

QString Utf8(const std::string& cp1250) { return QString::fromStdString(Cp1250ToUtf8(cp1250)); }
std::string Cp1250(const QVariant& value) { return Utf8ToCp1250(value.toString().toStdString()); }

// An empty QVariant is bound as SQL NULL, which keeps "not known" apart from a real 0.
QVariant Nullable(const std::optional<int>& value) { return value ? QVariant(*value) : QVariant(); }

bool InsertGame(QSqlQuery& query, const TGameRows& rows) {
  const std::vector<std::uint8_t>& bytes = rows.SavedGame;
  query.prepare("INSERT INTO games (finished_at, dictionary, network, saved_game) VALUES (?, ?, ?, ?)");
  query.addBindValue(QVariant::fromValue<qint64>(rows.FinishedAt));
  query.addBindValue(Utf8(rows.Dictionary));
  query.addBindValue(rows.Network);
  // A game file is mostly positions that differ little: zlib keeps about a twelfth.
  query.addBindValue(qCompress(reinterpret_cast<const uchar*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  return query.exec();
}

bool InsertSeats(QSqlQuery& query, qint64 game, const std::vector<TSeatRow>& seats) {
  // Prepared once and run for each seat: after exec(), addBindValue starts again at the first
  // placeholder, so the binding order must match the column list.
  query.prepare("INSERT INTO seats (game_id, seat, name, kind, level, score, place) VALUES (?, ?, ?, ?, ?, ?, ?)");
  for (const TSeatRow& seat : seats) {
    query.addBindValue(game);
    query.addBindValue(seat.Seat);
    query.addBindValue(Utf8(seat.Name));
    // The enum's number is what is stored, and it is compared with again on reading, so
    // renumbering TSeatPlay would change the meaning of games already recorded.
    query.addBindValue(static_cast<int>(seat.Play));
    query.addBindValue(seat.Play == TSeatPlay::Computer ? QVariant(seat.Level) : QVariant());
    query.addBindValue(seat.Score);
    query.addBindValue(seat.Place);
    if (!query.exec()) return false;
  }
  return true;
}

bool InsertMoves(QSqlQuery& query, qint64 game, const std::vector<TMoveRow>& moves) {
  query.prepare("INSERT INTO moves (game_id, number, seat, kind, words, score, tiles_laid, seconds, hint_used)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (const TMoveRow& move : moves) {
    query.addBindValue(game);
    query.addBindValue(move.Number);
    query.addBindValue(move.Seat);
    query.addBindValue(QString::fromStdString(move.Kind));
    query.addBindValue(Utf8(move.Words));
    query.addBindValue(move.Score);
    query.addBindValue(Nullable(move.TilesLaid));
    query.addBindValue(Nullable(move.Seconds));
    // Three states: NULL when not known, else 1 or 0, so that SUM(hint_used) counts the moves with
    // a hint and passes over the unknown ones.
    query.addBindValue(move.HintUsed ? QVariant(*move.HintUsed ? 1 : 0) : QVariant());
    if (!query.exec()) return false;
  }
  return true;
}

// The whole game or nothing: BEGIN IMMEDIATE waits for another writer up to the
// busy timeout, so a locked database fails here, before anything is written.
bool WriteGame(QSqlDatabase db, const TGameRows& rows) {
  QSqlQuery query(db);
  if (!query.exec("BEGIN IMMEDIATE")) return false;
  bool ok = InsertGame(query, rows);
  // Read before the same query object is prepared for the seats. After a failed insert the value
  // is not used, because `ok` stops the calls below.
  const qint64 game = query.lastInsertId().toLongLong();
  ok = ok && InsertSeats(query, game, rows.Seats) && InsertMoves(query, game, rows.Moves);
  // A COMMIT that fails falls through to the ROLLBACK, so the connection is not left inside a
  // transaction.
  if (ok && query.exec("COMMIT")) return true;
  query.exec("ROLLBACK");
  return false;
}

// One row per seat of every game, with the sums of its moves, by game.
constexpr char kSeatFiguresQuery[] =
    "SELECT s.game_id, g.finished_at, s.seat, s.name, s.kind, IFNULL(s.level, 0), s.score, s.place,"
    " (SELECT COUNT(*) FROM seats f WHERE f.game_id = s.game_id AND f.place = 1),"
    " (SELECT COUNT(*) FROM seats f WHERE f.game_id = s.game_id),"
    " (SELECT IFNULL(MAX(o.score), 0) FROM seats o WHERE o.game_id = s.game_id AND o.seat <> s.seat),"
    " COUNT(m.number), IFNULL(SUM(m.score), 0), IFNULL(SUM(m.tiles_laid = 7), 0),"
    " IFNULL(SUM(m.hint_used), 0), IFNULL(SUM(m.seconds), 0), COUNT(m.seconds),"
    " (SELECT b.score FROM moves b WHERE b.game_id = s.game_id AND b.seat = s.seat"
    "  ORDER BY b.score DESC, b.number LIMIT 1),"
    " (SELECT b.words FROM moves b WHERE b.game_id = s.game_id AND b.seat = s.seat"
    "  ORDER BY b.score DESC, b.number LIMIT 1)"
    " FROM seats s JOIN games g ON g.id = s.game_id"
    " LEFT JOIN moves m ON m.game_id = s.game_id AND m.seat = s.seat"
    " GROUP BY s.game_id, s.seat ORDER BY g.finished_at, s.game_id, s.seat";

// A person gets level 0 whatever the row says, so one name makes one key, while a computer player
// has a separate key for each level.
TPlayerKey KeyOf(const QVariant& name, int kind, int level) {
  return {Cp1250(name), kind == static_cast<int>(TSeatPlay::Computer) ? level : 0};
}

// The column numbers follow the select list of kSeatFiguresQuery, so a column added in its middle
// shifts all those after it. The LEFT JOIN keeps a seat without moves: its counts and sums are 0,
// and its best move is NULL, read here as 0 and an empty text.
TSeatFigures SeatFiguresOf(const QSqlQuery& q) {
  TSeatFigures s;
  s.GameId = q.value(0).toLongLong();
  s.FinishedAt = q.value(1).toLongLong();
  s.Seat = q.value(2).toInt();
  s.Player = KeyOf(q.value(3), q.value(4).toInt(), q.value(5).toInt());
  s.Score = q.value(6).toInt();
  s.Place = q.value(7).toInt();
  s.FirstPlaces = q.value(8).toInt();
  s.Seats = q.value(9).toInt();
  s.BestOther = q.value(10).toInt();
  s.Moves = q.value(11).toInt();
  s.Points = q.value(12).toLongLong();
  // In the query `tiles_laid = 7` is 1 or 0, or NULL for an unknown count, which SUM skips.
  s.SevenTileMoves = q.value(13).toInt();
  s.HintMoves = q.value(14).toInt();
  s.Seconds = q.value(15).toLongLong();
  // An average time must divide by this and not by Moves: times of 20, NULL and 40 give Seconds
  // 60, TimedMoves 2 and Moves 3.
  s.TimedMoves = q.value(16).toInt();
  // The score and the words come from two subqueries with the same order, so both describe one
  // move; among equal scores the lowest move number wins.
  s.BestMove = q.value(17).toInt();
  s.BestMoveWords = Cp1250(q.value(18));
  return s;
}

// Reads a row of the second query in Games; column 0, the game's id, is used there to find the
// game.
TGameSeat GameSeatOf(const QSqlQuery& q) {
  TGameSeat seat;
  seat.Seat = q.value(1).toInt();
  seat.Name = Cp1250(q.value(2));
  seat.Computer = q.value(3).toInt() == static_cast<int>(TSeatPlay::Computer);
  seat.Remote = q.value(3).toInt() == static_cast<int>(TSeatPlay::Remote);
  seat.Level = seat.Computer ? q.value(4).toInt() : 0;
  seat.Score = q.value(5).toInt();
  seat.Place = q.value(6).toInt();
  return seat;
}

}  // namespace

struct TGameDatabase::TImpl {
  std::filesystem::path File;
  TOpenedDatabase Opened;

  // Looked up by name at each use and not kept as a member, so no handle is left when the
  // destructor removes the connection.
  QSqlDatabase Db() const { return QSqlDatabase::database(Opened.Connection, false); }
  std::vector<TSeatFigures> SeatFigures() const;
};

std::vector<TSeatFigures> TGameDatabase::TImpl::SeatFigures() const {
  std::vector<TSeatFigures> seats;
  if (!Opened.Ok) return seats;
  QSqlQuery query(Db());
  // Rows are read once in order, so Qt need not keep the earlier ones.
  query.setForwardOnly(true);
  if (!query.exec(kSeatFiguresQuery)) return seats;
  while (query.next()) seats.push_back(SeatFiguresOf(query));
  return seats;
}

TGameDatabase::TGameDatabase(const std::filesystem::path& file, int busyTimeoutMs) : impl_(new TImpl) {
  impl_->File = file;
  impl_->Opened = OpenDatabaseFile(file, busyTimeoutMs);
  // Games left over from before are taken in at once; this does nothing when the opening failed.
  RecordPendingGames();
}

TGameDatabase::~TGameDatabase() { CloseDatabase(impl_->Opened.Connection); }

bool TGameDatabase::IsOpen() const { return impl_->Opened.Ok; }
const std::string& TGameDatabase::OpenMessage() const { return impl_->Opened.Message; }
const std::filesystem::path& TGameDatabase::File() const { return impl_->File; }

TRecordOutcome TGameDatabase::RecordFinishedGame(const TFinishedGame& game) {
  // The rows are made once, so the pending file gets the same data the database would have had.
  // Lost is returned only when neither place took the game.
  const TGameRows rows = GameRows(game);
  if (IsOpen() && WriteGame(impl_->Db(), rows)) return TRecordOutcome::Recorded;
  return KeepPendingGame(PendingFolder(impl_->File), rows) ? TRecordOutcome::Pending : TRecordOutcome::Lost;
}

int TGameDatabase::RecordPendingGames() {
  int recorded = 0;
  if (!IsOpen()) return recorded;
  for (const std::filesystem::path& file : PendingFiles(PendingFolder(impl_->File))) {
    const std::optional<TGameRows> game = ReadPendingGame(file);
    // A file that cannot be read stays for a person to look at.
    if (!game || !WriteGame(impl_->Db(), *game)) continue;
    std::error_code failed;
    // Removed only after the commit, so a game whose write failed keeps its file for the next
    // attempt.
    std::filesystem::remove(file, failed);
    ++recorded;
  }
  return recorded;
}

std::vector<TPlayerFigures> TGameDatabase::PlayerSummaries() const { return SumPlayers(impl_->SeatFigures()); }

std::vector<TOpponentFigures> TGameDatabase::OpponentFigures(const TPlayerKey& player) const {
  return SumOpponents(impl_->SeatFigures(), player);
}

std::vector<TResultPoint> TGameDatabase::ResultsOverTime(const TPlayerKey& player) const {
  return PlayerResults(impl_->SeatFigures(), player);
}

// Uses two queries, one for the page of games and one for the seats of that page, and joins them
// in memory. A game without seats still appears, with an empty list.
std::vector<TGameListEntry> TGameDatabase::Games(int limit, int offset) const {
  std::vector<TGameListEntry> games;
  if (!IsOpen()) return games;
  QSqlQuery query(impl_->Db());
  query.setForwardOnly(true);
  query.prepare("SELECT id, finished_at, dictionary, network, (SELECT COUNT(*) FROM moves m WHERE m.game_id = id)"
                " FROM games ORDER BY finished_at DESC, id DESC LIMIT ? OFFSET ?");
  // A negative LIMIT means no limit in SQLite, so a `limit` of 0 or less lists everything from
  // `offset` on.
  query.addBindValue(limit > 0 ? limit : -1);
  query.addBindValue(offset);
  if (!query.exec()) return games;
  // From a game's id to its position in `games`, needed because the seats arrive by id and the
  // games by date. If game 3 finished after game 7, the map holds 3 -> 0 and 7 -> 1.
  std::map<qint64, std::size_t> index;
  while (query.next()) {
    games.push_back({query.value(0).toLongLong(), query.value(1).toLongLong(), Cp1250(query.value(2)),
                     query.value(3).toInt() != 0, query.value(4).toInt(), {}});
    index[games.back().Id] = games.size() - 1;
  }
  if (games.empty()) return games;
  // The inner select must keep the order, limit and offset of the first query to pick the same
  // games; the id settles the order of games with equal times.
  query.prepare("SELECT game_id, seat, name, kind, level, score, place FROM seats WHERE game_id IN"
                " (SELECT id FROM games ORDER BY finished_at DESC, id DESC LIMIT ? OFFSET ?) ORDER BY game_id, seat");
  query.addBindValue(limit > 0 ? limit : -1);
  query.addBindValue(offset);
  if (!query.exec()) return games;
  while (query.next()) {
    const auto at = index.find(query.value(0).toLongLong());
    // The two queries are separate reads, so a game recorded by another program in between can
    // shift the page; seats of a game not listed are passed over.
    if (at != index.end()) games[at->second].Seats.push_back(GameSeatOf(query));
  }
  return games;
}

std::optional<std::vector<std::uint8_t>> TGameDatabase::SavedGameBytes(std::int64_t id) const {
  if (!IsOpen()) return std::nullopt;
  QSqlQuery query(impl_->Db());
  query.prepare("SELECT saved_game FROM games WHERE id = ?");
  query.addBindValue(QVariant::fromValue<qint64>(id));
  if (!query.exec() || !query.next()) return std::nullopt;
  // The blob is in qCompress's form, zlib data behind a four-byte length, so a plain zlib reader
  // would not take it as it stands. Damaged data comes back empty and is reported as no game.
  const QByteArray bytes = qUncompress(query.value(0).toByteArray());
  if (bytes.isEmpty()) return std::nullopt;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::filesystem::path GameDatabasePath(const std::filesystem::path& dataFolder) { return dataFolder / "gry.sqlite"; }

}  // namespace kem
