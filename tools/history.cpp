// kem-tool history RECORD --seats N [--json] [--utf8]: a saved game record (Windows-1250,
// as "Zapisz do pliku" writes it) read back as the game window's table of moves, or
// with --utf8 the record itself converted to UTF-8.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "rules/history_table.h"
#include "text/cp1250.h"
#include "tools/commands.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

int Fail(const char* message) {
  std::fprintf(stderr, "kem-tool history: %s\n", message);
  return 2;
}

// Bytes stay in Windows-1250 here and are converted only on output. Blank lines are kept, and one
// '\r' is dropped from each line's end, so records with either line ending read alike.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// `last` leaves out the comma after the final JSON object, which the format forbids.
void PrintRow(const THistoryRow& row, bool json, bool last) {
  if (json) {
    std::printf("  {\"number\": %d, \"player\": %s, \"kind\": \"%s\", \"square\": %s, \"words\": %s, "
                "\"points\": %d, \"total\": %d}%s\n",
                row.Number, JsonString(row.Player).c_str(), row.Kind.c_str(), JsonString(row.Square).c_str(),
                JsonString(row.Words).c_str(), row.Points, row.Total, last ? "" : ",");
    return;
  }
  // The second column is the square and words for a "ruch" row, such as "8h kot", and the kind
  // itself for other rows. The temporary strings live until printf returns, so their c_str()
  // pointers stay valid.
  std::printf("%d\t%s\t%s\t%s\t%d\t%d\n", row.Number, Cp1250ToUtf8(row.Player).c_str(),
              row.Kind == "ruch" ? (row.Square + " " + Cp1250ToUtf8(row.Words)).c_str() : row.Kind.c_str(),
              row.Kind.c_str(), row.Points, row.Total);
}

}  // namespace

int HistoryCommand(int argc, char** argv) {
  const auto args = ParseToolArgs(argc, argv, {"--seats"}, {"--json", "--utf8"});
  if (!args || args->Positional.size() != 1) {
    return Fail("usage: kem-tool history RECORD --seats N [--json] [--utf8]");
  }
  const auto text = ReadTextFile(args->Positional[0]);
  if (!text) return Fail("cannot read the record");
  const std::vector<std::string> lines = Lines(*text);
  // Handled before --seats is read, as the conversion works on the lines alone and needs no number
  // of seats.
  if (args->Has("--utf8")) {
    std::fputs(RecordTextUtf8(lines).c_str(), stdout);
    return 0;
  }
  const auto seats = args->Number("--seats", 1, 4);
  if (!seats) return 2;
  const std::vector<THistoryRow> rows = MoveHistory(lines, static_cast<int>(*seats));
  const bool json = args->Has("--json");
  // The brackets are printed outside the loop, so a record without moves still gives a valid empty
  // array.
  if (json) std::puts("[");
  for (std::size_t i = 0; i < rows.size(); ++i) PrintRow(rows[i], json, i + 1 == rows.size());
  if (json) std::puts("]");
  return 0;
}

}  // namespace kem::tool
