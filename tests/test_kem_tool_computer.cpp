// kem-tool best and kem-tool selfplay: the computer player from the command line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/dictionary_test_support.h"
#include "tests/tool_runner.h"

namespace kem::test {
namespace {

// Unquoted here, so each command line passes it through Quoted.
const std::string kWords = std::string(KEM_TEST_DATA) + "/computer_words.txt";

// A position file: the rows given (y, 15 fields), every other row empty, the rack.
std::string Position(std::initializer_list<std::pair<int, const char*>> rows, std::string_view rack) {
  // Rows are indexed from 0 while moves count them from 1, so y = 7 is row 8 in the notation. y
  // must lie within the board, and the fields replace the whole row, so they must be given at full
  // width.
  std::vector<std::string> board(kBoardSize, std::string(kBoardSize, '.'));
  for (const auto& [y, fields] : rows) board[y] = fields;
  std::string text = "# a position\n";
  for (const std::string& row : board) text += row + "\n";
  return text + std::string(rack) + "\n";
}

// Keeps the path one argument for the shell; a path with a single quote in it would break out of
// the quoting.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

TEST(KemToolBest, PlaysTheMoveOfTheLevelAsTheGameRecordWritesIt) {
  TTempFolder folder;
  // Here kot lies on f8 to h8 with an a on h9. Level 1 goes down column i from i6 with o, k and a
  // blank as a, which also makes kotA in row 8. Level 5 lays kota from h10, whose k ends tak down
  // column h.
  const std::string position =
      folder.Write("mid.txt", Position({{7, ".....kot......."}, {8, ".......a......."}}, "akoteł?"));
  // The expected text stops just before the milliseconds, which differ from run to run; the check
  // below therefore compares only the start of the output.
  struct Case {
    int level;
    std::string json;
  } cases[] = {
      {1, R"({"kind": "lay", "score": 8, "text": " i6 okA/kotA,8", "ms": )"},
      {5, R"({"kind": "lay", "score": 13, "text": "10h kota/tak,13", "ms": )"},
  };
  for (const Case& c : cases) {
    const TToolRun run = RunKemTool("best --dict " + Quoted(kWords) + " --level " +
                                    std::to_string(c.level) + " " + Quoted(position) + " --json");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output.rfind(c.json, 0), 0u) << run.Output;
  }
}

// "chuj" as a cross word: refused by default, so the tiles are exchanged; played
// with --allow-all-words. A rack of blanks with nothing to lay passes.
TEST(KemToolBest, DisallowedWordsAndTheFallbackMoves) {
  TTempFolder folder;
  const std::string words = folder.Write("words.txt", "chuj\nja\n");
  // Column i holds c, h, u on rows 6 to 8, so ja laid from i9 puts its j under them and completes
  // the cross word. With just these two words in the dictionary there is no other place for the
  // rack.
  const std::string position = folder.Write(
      "cross.txt",
      Position({{5, "........c......"}, {6, "........h......"}, {7, "........u......"}}, "ja"));
  const std::string best = "best --dict " + Quoted(words) + " --level 5 " + Quoted(position);
  EXPECT_NE(RunKemTool(best + " --json").Output.find(
                R"("kind": "exchange", "score": 0, "text": ": wymiana 2 liter")"),
            std::string::npos);
  EXPECT_NE(RunKemTool(best + " --allow-all-words --json").Output.find(
                R"("kind": "lay", "score": 27, "text": " 9i ja/chuj,27")"),
            std::string::npos);

  const std::string blanks = folder.Write("blanks.txt", Position({}, "??"));
  EXPECT_NE(RunKemTool("best --dict " + Quoted(words) + " --level 5 " + Quoted(blanks) + " --json")
                .Output.find(R"("kind": "pass", "score": 0, "text": ": pas")"),
            std::string::npos);
}

// Level 7 thinks within the time given and lays a move the game takes.
TEST(KemToolBest, LevelSevenTakesATimeAMove) {
  TTempFolder folder;
  const std::string position =
      folder.Write("mid.txt", Position({{7, ".....kot......."}, {8, ".......a......."}}, "akoteł?"));
  // With a time limit the move found may vary, so only its kind is checked and the expected start
  // ends before the score.
  const TToolRun run = RunKemTool("best --dict " + Quoted(kWords) + " --level 7 --ms-per-move 20 " +
                                  Quoted(position) + " --json");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output.rfind(R"({"kind": "lay", "score": )", 0), 0u) << run.Output;
}

TEST(KemToolBest, BadInputIsAClearErrorWithExitCode2) {
  TTempFolder folder;
  const std::string bad = folder.Write("bad.txt", "not a board\n");
  // The last entry is made a std::string by hand because all items of the braced list must have
  // one type for the loop to accept it. Messages are asked for along with the output, so an empty
  // text means the tool said nothing.
  for (const std::string& arguments :
       {"best --dict " + Quoted(kWords) + " --level 5 " + Quoted(bad),
        "best --dict " + Quoted(kWords) + " --level 8 " + Quoted(bad),
        "best --dict " + Quoted(kWords) + " --level 7 --ms-per-move 0 " + Quoted(bad),
        "best --dict " + Quoted(folder.Path().string() + "/none.txt") + " --level 5 " + Quoted(bad),
        std::string("best --level 5")}) {
    const TToolRun run = RunKemTool(arguments, true);
    EXPECT_EQ(run.ExitCode, 2) << arguments;
    EXPECT_FALSE(run.Output.empty()) << arguments;
  }
}

TEST(KemToolSelfPlay, SameSeedSameGamesToTheirEnd) {
  // Two games from seed 41 use seeds 41 and 42, so finding 42 below shows that the second game was
  // played too.
  const std::string selfplay = "selfplay --dict " + Quoted(kWords) + " --seed 41 --games 2 --level 3";
  const TToolRun first = RunKemTool(selfplay);
  ASSERT_EQ(first.ExitCode, 0);
  // The outputs are compared whole, so the plain listing must hold nothing that changes between
  // runs, such as timings. Those appear in the JSON, which is checked only for its start and for
  // the name of the field.
  EXPECT_EQ(RunKemTool(selfplay).Output, first.Output);
  EXPECT_NE(first.Output.find("Gra (ziarno 42)"), std::string::npos);
  EXPECT_NE(first.Output.find(": ---"), std::string::npos);
  EXPECT_NE(first.Output.find("Gracz 2: "), std::string::npos);

  const TToolRun json = RunKemTool(selfplay + " --seats 3 --json");
  ASSERT_EQ(json.ExitCode, 0);
  EXPECT_EQ(json.Output.rfind(R"({"games": 2, "moves": )", 0), 0u) << json.Output;
  EXPECT_NE(json.Output.find("\"slowest_ms\": "), std::string::npos);
}

}  // namespace
}  // namespace kem::test
