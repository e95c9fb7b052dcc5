// Opening the game database: a connection of its own (Qt SQL connections are per
// thread and per name), a damaged file set aside for a new one, WAL, and a wait for
// the lock of another program instead of an error.
#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace kem {

struct TOpenedDatabase {
  QString Connection;   // the connection's name, unique in the process; empty: none made
  bool Ok = false;      // open, checked and up to date
  std::string Message;  // Windows-1250, for the user; empty when all went well
};

// Opens `file` (its folder made when missing) as described in game_database.h.
TOpenedDatabase OpenDatabaseFile(const std::filesystem::path& file, int busyTimeoutMs);

// Closes and forgets the connection.
void CloseDatabase(const QString& connection);

// Where a damaged `file` is set aside: "FILE.uszkodzona-YYYYMMDD-HHMMSS" of the local time.
std::filesystem::path AsideName(const std::filesystem::path& file);

}  // namespace kem
