#include "stats/database_schema.h"

#include <QSqlQuery>
#include <QString>

namespace kem {

const std::vector<std::vector<std::string_view>>& SchemaSteps() {
  static const std::vector<std::vector<std::string_view>> steps = {
      // 1: games (each with its game file, zlib-compressed by qCompress), their seats
      // and their moves.
      {"CREATE TABLE games (id INTEGER PRIMARY KEY, finished_at INTEGER NOT NULL,"
       " dictionary TEXT NOT NULL, network INTEGER NOT NULL, saved_game BLOB NOT NULL)",
       "CREATE TABLE seats (game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
       " seat INTEGER NOT NULL, name TEXT NOT NULL, kind INTEGER NOT NULL, level INTEGER,"
       " score INTEGER NOT NULL, place INTEGER NOT NULL, PRIMARY KEY (game_id, seat))",
       "CREATE TABLE moves (game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
       " number INTEGER NOT NULL, seat INTEGER NOT NULL, kind TEXT NOT NULL, words TEXT NOT NULL,"
       " score INTEGER NOT NULL, tiles_laid INTEGER, PRIMARY KEY (game_id, number))"},
      // 2: the time of each move and whether a hint was asked for, not known before;
      // players are looked up by name and games listed by date.
      {"ALTER TABLE moves ADD COLUMN seconds INTEGER",
       "ALTER TABLE moves ADD COLUMN hint_used INTEGER",
       "CREATE INDEX seats_by_name ON seats (name, level)",
       "CREATE INDEX games_by_date ON games (finished_at)"},
  };
  return steps;
}

int SchemaVersion(QSqlDatabase& db) {
  QSqlQuery query(db);
  if (!query.exec("PRAGMA user_version") || !query.next()) return -1;
  return query.value(0).toInt();
}

namespace {

// One step in a transaction that takes the write lock first, so that two programs
// opening an old database at once do not both run it.
bool RunStep(QSqlDatabase& db, int version) {
  QSqlQuery query(db);
  if (!query.exec("BEGIN IMMEDIATE")) return false;
  const int now = SchemaVersion(db);
  bool ok = now >= 0;
  if (ok && now == version - 1) {
    for (std::string_view statement : SchemaSteps()[static_cast<std::size_t>(version - 1)]) {
      ok = ok && query.exec(QString::fromUtf8(statement.data(), static_cast<qsizetype>(statement.size())));
    }
    ok = ok && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
  }
  if (ok && query.exec("COMMIT")) return true;
  query.exec("ROLLBACK");
  return false;
}

}  // namespace

bool MigrateSchema(QSqlDatabase& db) {
  const int last = static_cast<int>(SchemaSteps().size());
  for (int version = SchemaVersion(db) + 1; version <= last; version = SchemaVersion(db) + 1) {
    if (version <= 0 || !RunStep(db, version)) return false;
  }
  return SchemaVersion(db) >= 0;
}

}  // namespace kem
