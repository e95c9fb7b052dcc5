// kem-tool moves: every laying move of a position, best first, as text and JSON.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tool_runner.h"

namespace kem {
namespace {

namespace fs = std::filesystem;

class KemToolMoves : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kem_moves_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "slowa.txt", std::ios::binary) << "kot\nok\nto\nkto\n";
    std::string board;
    for (int y = 0; y < 15; ++y) board += (y == 7 ? ".......kot....." : "...............") + std::string("\n");
    std::ofstream(dir_ / "kot.txt", std::ios::binary) << board << "ok\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  test::TToolRun Moves(const std::string& options) {
    return test::RunKemTool("moves --dict '" + (dir_ / "slowa.txt").string() + "' '" + (dir_ / "kot.txt").string() +
                                "' " + options,
                            true);
  }

  fs::path dir_;
};

// "o" and "k" around "kot": every word of 2 letters or more is looked up; equal
// scores in board order of the first new tile. Each move as eval reads it, then its
// line in the record.
TEST_F(KemToolMoves, ListsEveryMoveBestFirstWithItsRecordLine) {
  const test::TToolRun all = Moves("--json");
  EXPECT_EQ(all.ExitCode, 0);
  EXPECT_EQ(all.Output,
            "[\n"
            " {\"move\": \"9j ok\", \"score\": 6, \"text\": \" 9j ok/to,6\"},\n"
            " {\"move\": \"j6 kot\", \"score\": 5, \"text\": \" j6 kot,5\"},\n"
            " {\"move\": \"j7 kto\", \"score\": 5, \"text\": \" j7 kto,5\"},\n"
            " {\"move\": \"h7 ok\", \"score\": 3, \"text\": \" h7 ok,3\"},\n"
            " {\"move\": \"i8 ok\", \"score\": 3, \"text\": \" i8 ok,3\"},\n"
            " {\"move\": \"j8 to\", \"score\": 3, \"text\": \" j8 to,3\"}\n"
            "]\n");
  const test::TToolRun top = Moves("--top 2");
  EXPECT_EQ(top.ExitCode, 0);
  EXPECT_EQ(top.Output, "   6 9j ok\t9j ok/to\n   5 j6 kot\tj6 kot\n");
}

// What moves prints, eval takes back: every move of a rack with a blank and Polish
// letters, cross words and single tiles read down a column, judged valid at the
// same score.
TEST_F(KemToolMoves, EveryMovePrintedGoesBackIntoEvalAtItsScore) {
  std::ofstream(dir_ / "slowa.txt", std::ios::binary | std::ios::trunc)
      << "kot\nkota\nkoty\nkto\nok\nto\nta\ntak\na\xBF\n\xBF" "a\n\xBF" "ak\nty\n";
  std::string board;
  for (int y = 0; y < 15; ++y) board += (y == 7 ? ".......kot....." : "...............") + std::string("\n");
  std::ofstream(dir_ / "kot.txt", std::ios::binary | std::ios::trunc) << board << "a\xC5\xBC?ky\n";
  const test::TToolRun all = Moves("--json");
  ASSERT_EQ(all.ExitCode, 0);
  const std::string kMove = "{\"move\": \"";
  const std::string kScore = "\", \"score\": ";
  int checked = 0;
  bool polish = false;
  for (std::size_t at = all.Output.find(kMove); at != std::string::npos; at = all.Output.find(kMove, at + 1)) {
    const std::size_t start = at + kMove.size();
    const std::size_t end = all.Output.find(kScore, start);
    ASSERT_NE(end, std::string::npos);
    const std::string move = all.Output.substr(start, end - start);
    const int score = std::stoi(all.Output.substr(end + kScore.size()));
    SCOPED_TRACE(move);
    const test::TToolRun eval = test::RunKemTool("eval --dict '" + (dir_ / "slowa.txt").string() + "' '" +
                                                 (dir_ / "kot.txt").string() + "' '" + move + "' --json");
    ASSERT_EQ(eval.ExitCode, 0);
    EXPECT_EQ(eval.Output.rfind("{\"valid\": true, \"score\": " + std::to_string(score) + ",", 0), 0u) << eval.Output;
    polish = polish || move.find("\xC5\xBC") != std::string::npos;
    ++checked;
  }
  EXPECT_GT(checked, 20);
  EXPECT_TRUE(polish);
}

TEST_F(KemToolMoves, MalformedInputIsExitCodeTwo) {
  for (const char* options : {"--top 0", "--top x", "--unknown"}) {
    SCOPED_TRACE(options);
    EXPECT_EQ(Moves(options).ExitCode, 2);
  }
  EXPECT_EQ(test::RunKemTool("moves --dict '" + (dir_ / "slowa.txt").string() + "' /nonexistent/position").ExitCode, 2);
}

}  // namespace
}  // namespace kem
