/*
 * Builds a log line whole, with the table's number in front unless it is 0, then writes and
 * flushes it.
 */
#include "server/server_log.h"

#include <cstdio>
#include <string>

namespace kem {

void TServerLog::Line(int table, std::string_view text) {
  std::string line = table == 0 ? std::string() : "stół " + std::to_string(table) + ": ";
  line += text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace kem
