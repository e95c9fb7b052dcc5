// The record read back as a table of moves: players in turn order from the head,
// words and points of laying moves, passes and exchanges, running totals per player,
// and nothing from the end of the game on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "rules/history_table.h"
#include "rules/seats.h"
#include "tests/tool_runner.h"

namespace kem {
namespace {

TEST(MoveHistory, RowsFollowTheHeadsTurnOrderWithRunningTotals) {
  const std::vector<std::string> record = {
      ": Ala", ": Ola",
      " 8h kot,5",
      " j8 toN,3",        // a blank standing for n: upper case in the record
      ": pas",
      ": wymiana 2 liter",
      "10b ala/as,12",    // two-digit row, no leading space; a cross word
      ": wymiana 1 litery",
      ": ---", ": ,17,a", ": ,3",
  };
  const std::vector<THistoryRow> rows = MoveHistory(record, 2);
  struct Expected {
    const char* player;
    const char* square;
    const char* words;
    const char* kind;
    int points;
    int total;
  };
  const Expected expected[] = {
      {"Ala", "8h", "kot", "ruch", 5, 5},      {"Ola", "j8", "toN", "ruch", 3, 3},
      {"Ala", "", "", "pas", 0, 5},            {"Ola", "", "", "wymiana", 0, 3},
      {"Ala", "10b", "ala/as", "ruch", 12, 17}, {"Ola", "", "", "wymiana", 0, 3},
  };
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].Number, static_cast<int>(i) + 1);
    EXPECT_EQ(rows[i].Player, expected[i].player);
    EXPECT_EQ(rows[i].Square, expected[i].square);
    EXPECT_EQ(rows[i].Words, expected[i].words);
    EXPECT_EQ(rows[i].Kind, expected[i].kind);
    EXPECT_EQ(rows[i].Points, expected[i].points);
    EXPECT_EQ(rows[i].Total, expected[i].total);
  }
}

// Ctrl+Z leaves a mark where the moves taken back were; the moves after it go on in
// turn order (an old saved file holds such marks too).
TEST(MoveHistory, TheMarkOfATakeBackIsNoTurn) {
  const char* mark = ": cofni\xEAto ruch";
  const std::vector<std::string> record = {
      ": Ala", ": Komputer", mark, " 8h kota,84", " j8 ta,6", mark, " 9i to,3", " k8 on,2",
  };
  const std::vector<THistoryRow> rows = MoveHistory(record, 2);
  const std::pair<const char*, int> expected[] = {{"Ala", 84}, {"Komputer", 6}, {"Ala", 87}, {"Komputer", 8}};
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].Number, static_cast<int>(i) + 1);
    EXPECT_EQ(rows[i].Player, expected[i].first);
    EXPECT_EQ(rows[i].Kind, "ruch");
    EXPECT_EQ(rows[i].Total, expected[i].second);
  }
}

TEST(MoveHistory, AHeadAloneOrNoSeatsGiveNoRows) {
  EXPECT_TRUE(MoveHistory({": Ala", ": Ola"}, 2).empty());
  EXPECT_TRUE(MoveHistory({": Ala"}, 2).empty());
  EXPECT_TRUE(MoveHistory({": Ala", " 8h kot,5"}, 0).empty());
  // A single seat: every move is its own.
  const std::vector<THistoryRow> solo = MoveHistory({": Ala", " 8h kot,5", " 9h to,2"}, 1);
  ASSERT_EQ(solo.size(), 2u);
  EXPECT_EQ(solo[1].Total, 7);
}

// Two seats of one name: seats 1 and 3 both "Gracz", seat 3 moved first. Each row
// names its own seat, and the order is found again from the seat on turn alone (a
// network player follows the game from snapshots, without the moves).
TEST(MoveHistory, TwoSeatsOfOneNameAreToldApartByTheirSeats) {
  TGameSettings settings;
  settings.PlayerController = {2, 1, 2, 0};  // Gracz, Komputer, Gracz, none
  const std::vector<int> order = TurnOrder(settings, 3);
  ASSERT_EQ(order, (std::vector<int>{3, 1, 2}));
  const std::vector<std::string> record = {": Gracz", ": Gracz", ": Komputer", " 8h kot,5", " j8 ta,2", ": pas",
                                           " 9i to,3"};
  const std::vector<THistoryRow> rows = MoveHistory(record, 3, order);
  const char* expected[] = {"Gracz (Gracz 3)", "Gracz (Gracz 1)", "Komputer (Gracz 2)", "Gracz (Gracz 3)"};
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Player, expected[i]) << i;
  EXPECT_EQ(rows[3].Total, 8);

  // After the four turns above seat 1 is on turn.
  EXPECT_EQ(FirstSeatAfter(settings, 1, rows.size()), 3);
  EXPECT_EQ(FirstSeatAfter(settings, 3, 0), 3);
  EXPECT_EQ(FirstSeatAfter(settings, 2, 5), 3);
  EXPECT_EQ(FirstSeatAfter(settings, 4, 1), 0);  // not in play
  EXPECT_TRUE(TurnOrder(settings, 4).empty());
  // An order that does not fit the head leaves the names as they are.
  EXPECT_EQ(MoveHistory(record, 3, {3, 1})[0].Player, "Gracz");
}

TEST(MoveHistory, Utf8TextKeepsTheLinesWithCrLf) {
  // "żÓŁ" in Windows-1250: 0xBF, 0xD3, 0xA3.
  EXPECT_EQ(RecordTextUtf8({": Ala", " 8h \xBF\xD3\xA3,5"}), ": Ala\r\n 8h \xC5\xBC\xC3\x93\xC5\x81,5\r\n");
  EXPECT_EQ(RecordTextUtf8({}), "");
}

// The tool reads a record as "Zapisz do pliku" writes it: Windows-1250, CR LF.
TEST(MoveHistory, KemToolPrintsTheTableAndTheUtf8Record) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kem_history_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file, std::ios::binary) << ": \xA3ucja\r\n: Ola\r\n 8h kot,5\r\n: pas\r\n 9h toN,4\r\n";
  const test::TToolRun json = test::RunKemTool("history " + file.string() + " --seats 2 --json");
  EXPECT_EQ(json.ExitCode, 0);
  EXPECT_NE(json.Output.find("\"player\": \"\xC5\x81ucja\", \"kind\": \"ruch\", \"square\": \"8h\", "
                             "\"words\": \"kot\", \"points\": 5, \"total\": 5"),
            std::string::npos) << json.Output;
  EXPECT_NE(json.Output.find("\"number\": 3, \"player\": \"\xC5\x81ucja\", \"kind\": \"ruch\", "
                             "\"square\": \"9h\", \"words\": \"toN\", \"points\": 4, \"total\": 9"),
            std::string::npos) << json.Output;
  const test::TToolRun utf8 = test::RunKemTool("history " + file.string() + " --utf8");
  EXPECT_EQ(utf8.Output.substr(0, 10), ": \xC5\x81ucja\r\n");
  EXPECT_NE(test::RunKemTool("history " + file.string() + " --seats 9").ExitCode, 0);
  EXPECT_NE(test::RunKemTool("history /nie/ma/takiego --seats 2").ExitCode, 0);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace kem
