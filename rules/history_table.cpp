/*
 * Rebuilds a table of moves from the text lines of a record and writes the record out as UTF-8.
 * MoveHistory takes the names from the head, then hands each later move line to ReadMove and adds
 * its points to the total of the player whose turn it was. Passes and exchanges must yield rows
 * too, or the later moves would go to the wrong players.
 */
#include "rules/history_table.h"

#include <charconv>
#include <fstream>
#include <string_view>

#include "rules/seats.h"
#include "rules/take_back.h"
#include "text/cp1250.h"

namespace kem {
namespace {

constexpr std::string_view kHeadPrefix = ": ";
constexpr std::string_view kEnd = ": ---";

std::int32_t Number(std::string_view text) {
  // Stays 0 when the text does not begin with a number or the number does not fit.
  std::int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// One move line: a laying move "SSSS words,points" (the square padded to four
// characters), or ": pas", or ": wymiana ...".
void ReadMove(std::string_view line, THistoryRow& row) {
  // Tested first because an exchange also begins with the prefix that marks a pass below.
  if (line.starts_with(": wymiana")) {
    row.Kind = "wymiana";
    return;
  }
  const std::size_t comma = line.rfind(',');
  if (line.starts_with(kHeadPrefix) || line.size() < 5 || comma == std::string_view::npos || comma < 4) {
    row.Kind = "pas";
    return;
  }
  row.Kind = "ruch";
  std::string_view square = line.substr(0, 4);
  while (!square.empty() && square.front() == ' ') square.remove_prefix(1);
  while (!square.empty() && square.back() == ' ') square.remove_suffix(1);
  row.Square = std::string(square);
  // In "8h  kot/ta,12" the last comma is at 10, so six characters from 4 give the words and the
  // rest gives 12 points. A comma before 4 was turned away above, as the length would wrap around.
  row.Words = std::string(line.substr(4, comma - 4));
  row.Points = Number(line.substr(comma + 1));
}

}  // namespace

std::vector<THistoryRow> MoveHistory(const std::vector<std::string>& lines, int seatsInPlay,
                                     const std::vector<int>& turnOrder) {
  std::vector<THistoryRow> rows;
  if (seatsInPlay <= 0 || lines.size() < static_cast<std::size_t>(seatsInPlay)) return rows;
  std::vector<std::string> names;
  std::vector<std::int32_t> totals(static_cast<std::size_t>(seatsInPlay), 0);
  for (int i = 0; i < seatsInPlay; ++i) {
    const std::string& head = lines[static_cast<std::size_t>(i)];
    names.push_back(head.starts_with(kHeadPrefix) ? head.substr(kHeadPrefix.size()) : head);
    if (turnOrder.size() == static_cast<std::size_t>(seatsInPlay)) {
      names.back() = SeatLabel(names.back(), turnOrder[static_cast<std::size_t>(i)]);
    }
  }
  for (std::size_t i = static_cast<std::size_t>(seatsInPlay); i < lines.size(); ++i) {
    if (lines[i] == kEnd) break;
    // The mark of a take-back is no turn: the moves taken back are gone from the record.
    if (lines[i] == kTakenBackLine) continue;
    // Counts rows, not lines, so a skipped mark shifts nobody: with three seats and four rows
    // made, 4 % 3 = 1 gives the second name.
    const std::size_t turn = rows.size() % static_cast<std::size_t>(seatsInPlay);
    THistoryRow row;
    row.Number = static_cast<int>(rows.size()) + 1;
    row.Player = names[turn];
    ReadMove(lines[i], row);
    totals[turn] += row.Points;
    row.Total = totals[turn];
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string RecordTextUtf8(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += Cp1250ToUtf8(line) + "\r\n";
  return text;
}

bool SaveRecordUtf8(const std::vector<std::string>& lines, const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  const std::string text = RecordTextUtf8(lines);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so a late write error still shows in the result.
  file.close();
  return static_cast<bool>(file);
}

}  // namespace kem
