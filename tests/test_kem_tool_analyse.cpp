// kem-tool analyse: every move of a saved self-play game against the best its rack had.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dictionary_test_support.h"
#include "tests/tool_runner.h"

namespace kem::test {
namespace {

// The single quotes are part of the string, so it can go into a command line as it stands; the
// save path below is quoted the same way.
const std::string kWords = "'" + std::string(KEM_TEST_DATA) + "/computer_words.txt'";

// One move as the table prints it. Missed is read from its own column, not worked out here, so the
// test can hold it against BestScore minus PlayedScore. Seats count from 1.
struct TRow {
  int Seat = 0;
  std::string Played;
  int PlayedScore = 0;
  std::string Best;
  int BestScore = 0;
  int Missed = 0;
};

// The table's rows (after its head line) and the lines after them.
void ReadAnalysis(const std::string& output, std::vector<TRow>& rows, std::vector<std::string>& totals) {
  // The head line is taken off first, as it too has seven fields and would otherwise be read as a
  // row. With no output at all the check on it fails, but the helper still returns, with both
  // lists left as they were.
  std::istringstream in(output);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "ruch\tgracz\tzagrany\tpkt\tnajlepszy\tpkt\tstrata");
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    // Splitting with getline drops an empty last cell, so a row must have its seventh column
    // filled to be counted as one. A blank line gives no cells and goes to the totals, where it
    // would upset their count.
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (fields.size() != 7) {
      totals.push_back(line);
      continue;
    }
    // Checked before the row is added, so the first row must be numbered 1 and no number may be
    // left out or repeated.
    EXPECT_EQ(std::stoul(fields[0]), rows.size() + 1);
    rows.push_back({std::stoi(fields[1]), fields[2], std::stoi(fields[3]), fields[4], std::stoi(fields[5]),
                    std::stoi(fields[6])});
  }
}

// Whether the game's record lines hold the move (as eval reads it: the square and
// its main word) with that score.
bool Recorded(const std::string& record, const std::string& move, int score) {
  std::istringstream in(record);
  for (std::string line; std::getline(in, line);) {
    // Only spaces may stand before the move, since the record pads a one-digit row number: in " 8h
    // kot,5" the move "8h kot" is found at 1, which is also the first character that is not a
    // space. The length test keeps the read of the next character inside the line.
    const std::size_t at = line.find(move);
    if (at == std::string::npos || line.find_first_not_of(' ') != at || at + move.size() >= line.size()) continue;
    const char next = line[at + move.size()];
    // The character after the move must end the main word, so "8h kot" does not match "8h kota,7";
    // a slash starts the cross words. The comma in front of the score keeps 5 from matching a line
    // that ends in 15.
    if ((next == ',' || next == '/') && line.ends_with("," + std::to_string(score))) return true;
  }
  return false;
}

struct TGameCase {
  int seed;
  int seats;
  int level;
};

// Level 5 plays the highest-scoring move, so it misses nothing; level 1 is capped at
// 8 points a move and misses plenty. Every player's line sums its rows.
TEST(KemToolAnalyse, EveryMoveAgainstTheBestOfItsRack) {
  const TGameCase cases[] = {{3, 2, 5}, {8, 3, 1}};
  TTempFolder folder;
  // Both cases save to this one path, so each game has to be analysed before the next one is
  // saved.
  const std::string file = "'" + (folder.Path() / "gra.kemgra").string() + "'";
  for (const TGameCase& c : cases) {
    SCOPED_TRACE(c.seed);
    const std::string game = "selfplay --dict " + kWords + " --seed " + std::to_string(c.seed) + " --seats " +
                             std::to_string(c.seats) + " --level " + std::to_string(c.level);
    // The game is played twice from one seed, once for its printed record and once for the saved
    // file. Looking the analysed moves up in the record works only because both runs play the same
    // moves.
    const TToolRun whole = RunKemTool(game);
    ASSERT_EQ(RunKemTool(game + " --stop-after 100000 --save " + file).ExitCode, 0);
    const TToolRun analysis = RunKemTool("analyse --dict " + kWords + " " + file);
    ASSERT_EQ(analysis.ExitCode, 0);
    std::vector<TRow> rows;
    std::vector<std::string> totals;
    ReadAnalysis(analysis.Output, rows, totals);
    // Without enough rows the checks in the loop below would pass having looked at next to
    // nothing.
    ASSERT_GT(rows.size(), 10u);
    // For each seat, the points played first and the best points possible second.
    std::map<int, std::pair<int, int>> sums;
    int missedTurns = 0;
    for (const TRow& row : rows) {
      EXPECT_GE(row.BestScore, row.PlayedScore);
      EXPECT_EQ(row.Missed, row.BestScore - row.PlayedScore);
      // Only moves with points are looked up; a pass or an exchange scores 0.
      if (row.PlayedScore > 0) {
        EXPECT_TRUE(Recorded(whole.Output, row.Played, row.PlayedScore)) << row.Played;
      }
      if (row.Played.starts_with("wymiana")) {
        // eval's notation names the tiles, not their number as the record does
        EXPECT_EQ(row.Played.find_first_of("0123456789"), std::string::npos) << row.Played;
        EXPECT_GT(row.Played.size(), std::string("wymiana ").size()) << row.Played;
      }
      // With nothing missed the best move must be the very move played, not another one of equal
      // score.
      if (row.Missed == 0) {
        EXPECT_EQ(row.Best, row.Played);
      }
      if (c.level == 5) {
        EXPECT_EQ(row.Missed, 0) << row.Played << " / " << row.Best;
      } else {
        EXPECT_LE(row.PlayedScore, 8);
      }
      missedTurns += row.Missed > 0;
      sums[row.Seat].first += row.PlayedScore;
      sums[row.Seat].second += row.BestScore;
    }
    // Guards against an analysis that reports hardly any misses, which the checks on single rows
    // would let through.
    if (c.level == 1) {
      EXPECT_GT(missedTurns, 3);
    }
    // Has to stop the test on failure, because the loop below indexes totals by seat number less
    // one.
    ASSERT_EQ(totals.size(), static_cast<std::size_t>(c.seats));
    for (const auto& [seat, sum] : sums) {
      // Multiplied before dividing, and cut down to a whole number: 50 of 84 gives 5000 / 84 = 59.
      // A seat whose best moves add up to 0 counts as 100, which also avoids dividing by zero.
      const int percent = sum.second == 0 ? 100 : sum.first * 100 / sum.second;
      const std::string expected = "Gracz " + std::to_string(seat) + " (Komputer): " + std::to_string(sum.first) +
                                   " z " + std::to_string(sum.second) + " pkt (" + std::to_string(percent) + "%)";
      // Searching backwards from position 0 can only match at the start, so the line may go on
      // after the percentage.
      EXPECT_EQ(totals[seat - 1].rfind(expected, 0), 0u) << totals[seat - 1];
    }
    const TToolRun json = RunKemTool("analyse --dict " + kWords + " " + file + " --json");
    ASSERT_EQ(json.ExitCode, 0);
    EXPECT_NE(json.Output.find("{\"number\": " + std::to_string(rows.size()) + ", \"seat\": " +
                               std::to_string(rows.back().Seat) + ", \"played\": {\"move\": \"" + rows.back().Played + "\", "),
              std::string::npos);
    EXPECT_NE(json.Output.find("\"percent\": "), std::string::npos);
  }
}

// A game saved halfway is reviewed as far as it went.
TEST(KemToolAnalyse, GameSavedHalfwayHasItsMovesSoFar) {
  TTempFolder folder;
  const std::string file = "'" + (folder.Path() / "gra.kemgra").string() + "'";
  ASSERT_EQ(RunKemTool("selfplay --dict " + kWords + " --seed 5 --level 2 --stop-after 5 --save " + file).ExitCode, 0);
  std::vector<TRow> rows;
  std::vector<std::string> totals;
  ReadAnalysis(RunKemTool("analyse --dict " + kWords + " " + file).Output, rows, totals);
  EXPECT_EQ(rows.size(), 5u);
  EXPECT_EQ(totals.size(), 2u);
}

// Exit code 1 stands for a file that is not a whole game, 2 for a command line that lacks the
// dictionary or the game. The head line's first cell must not appear either, so the file has to be
// refused before the table is begun.
TEST(KemToolAnalyse, BadInputIsToldAndNothingPrinted) {
  TTempFolder folder;
  const std::string damaged = "'" + folder.Write("zle.kemgra", "KEMGRA\x01") + "'";
  const TToolRun run = RunKemTool("analyse --dict " + kWords + " " + damaged, true);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Output.find("Plik gry jest uszkodzony lub niepełny"), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("ruch\t"), std::string::npos);
  EXPECT_EQ(RunKemTool("analyse " + damaged).ExitCode, 2);
  EXPECT_EQ(RunKemTool("analyse --dict " + kWords).ExitCode, 2);
}

}  // namespace
}  // namespace kem::test
