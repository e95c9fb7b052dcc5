// The database's tables, built in steps: step N brings a database of version N - 1
// (0: empty) to version N, which PRAGMA user_version keeps. A new version is a new
// step at the end; a step once released never changes.
#pragma once

#include <QSqlDatabase>
#include <string_view>
#include <vector>

namespace kem {

// The statements of each step, the first step first.
const std::vector<std::vector<std::string_view>>& SchemaSteps();

// The database's version; -1 when it cannot be read.
int SchemaVersion(QSqlDatabase& db);

// Brings the database up to the last step, each step in a transaction of its own;
// false when a step failed (it is rolled back) or the database is locked. A database
// newer than this program is left as it is.
bool MigrateSchema(QSqlDatabase& db);

}  // namespace kem
