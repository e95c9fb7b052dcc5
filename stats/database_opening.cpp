/*
 * Opens an SQLite file through Qt under a fresh connection name, checks it, then sets its modes
 * and migrates its tables. If the check finds damage, the file is renamed away and the same
 * connection is opened again, which creates an empty database that goes through the same
 * preparation. The connection name is filled in even on failure, and the caller passes it to
 * CloseDatabase.
 */
#include "stats/database_opening.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <system_error>

#include "stats/database_schema.h"
#include "text/cp1250.h"

namespace kem {
namespace {

constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

QString NewConnectionName() {
  // Atomic, so threads opening at the same moment still get different names: kem-gry-1, kem-gry-2.
  static std::atomic<int> made{0};
  return QStringLiteral("kem-gry-%1").arg(++made);
}

std::string Shown(const std::filesystem::path& file) { return Utf8ToCp1250(file.string()); }

bool DamageError(const QSqlError& error) {
  // SQLite's extended codes keep the primary code in the low byte: 267 & 0xff = 11, still
  // corruption.
  const int code = error.nativeErrorCode().toInt() & 0xff;
  return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

// Unreadable is kept apart from Damaged so that a database that is merely locked is not moved
// aside.
enum class TCheck { Sound, Damaged, Unreadable };

// PRAGMA quick_check answers one row "ok" for a sound database.
TCheck CheckDatabase(QSqlDatabase& db) {
  QSqlQuery query(db);
  if (!query.exec("PRAGMA quick_check")) return DamageError(query.lastError()) ? TCheck::Damaged : TCheck::Unreadable;
  if (!query.next()) return TCheck::Damaged;
  return query.value(0).toString() == "ok" ? TCheck::Sound : TCheck::Damaged;
}

// The file and its journals move aside together: a journal left behind would be
// read into the new database.
bool SetAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
  std::error_code failed;
  // The main file goes first: if it cannot be moved, its journals are still beside it.
  std::filesystem::rename(file, aside, failed);
  if (failed) return false;
  for (const char* journal : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path from = file;
    from += journal;
    std::filesystem::path to = aside;
    to += journal;
    if (std::filesystem::exists(from, failed)) std::filesystem::rename(from, to, failed);
  }
  return true;
}

bool Connect(const QString& connection, const std::filesystem::path& file, int busyTimeoutMs) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
  db.setDatabaseName(QString::fromStdString(file.string()));
  // Connection options take effect only when set before open().
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
  return db.open();
}

// Open, checked, in WAL mode and up to date; the message says what went wrong.
bool Prepare(QSqlDatabase& db, TCheck& check) {
  check = CheckDatabase(db);
  if (check != TCheck::Sound) return false;
  QSqlQuery query(db);
  query.exec("PRAGMA journal_mode = WAL");  // a locked database stays in its mode for now
  // SQLite keeps this setting per connection, and it has no effect inside a transaction, so it
  // comes on each opening and before the migration.
  query.exec("PRAGMA foreign_keys = ON");
  return MigrateSchema(db);
}

}  // namespace

std::filesystem::path AsideName(const std::filesystem::path& file) {
  std::filesystem::path aside = file;
  aside += ".uszkodzona-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
  return aside;
}

TOpenedDatabase OpenDatabaseFile(const std::filesystem::path& file, int busyTimeoutMs) {
  TOpenedDatabase opened;
  std::error_code failed;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), failed);
  opened.Connection = NewConnectionName();
  // With this start value a failed Connect skips the set-aside branch.
  TCheck check = TCheck::Sound;
  if (Connect(opened.Connection, file, busyTimeoutMs)) {
    // False keeps Qt from opening the connection by itself.
    QSqlDatabase db = QSqlDatabase::database(opened.Connection, false);
    opened.Ok = Prepare(db, check);
  }
  if (check == TCheck::Damaged) {
    // Closed before the rename, so that SQLite no longer holds the old file.
    QSqlDatabase::database(opened.Connection, false).close();
    const std::filesystem::path aside = AsideName(file);
    if (!SetAside(file, aside)) {
      opened.Message = "Baza gier " + Shown(file) + " jest uszkodzona i nie da\xB3o si\xEA jej od\xB3o\xBFy\xE6 na bok;"
                       " gry b\xEA" "d\xB9 czeka\xE6 na zapisanie.";
      return opened;
    }
    opened.Message = "Baza gier " + Shown(file) + " by\xB3" "a uszkodzona. Od\xB3o\xBFono j\xB9 jako " +
                     Shown(aside) + " i za\xB3o\xBFono now\xB9.";
    QSqlDatabase db = QSqlDatabase::database(opened.Connection, false);
    opened.Ok = db.open() && Prepare(db, check);
  }
  if (!opened.Ok && opened.Message.empty()) {
    opened.Message = "Nie mo\xBFna otworzy\xE6 bazy gier " + Shown(file) + "; gry b\xEA" "d\xB9 czeka\xE6 na zapisanie.";
  }
  return opened;
}

void CloseDatabase(const QString& connection) {
  if (connection.isEmpty()) return;
  QSqlDatabase::database(connection, false).close();
  QSqlDatabase::removeDatabase(connection);
}

}  // namespace kem
