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
// scores in board order of the first new tile.
TEST_F(KemToolMoves, ListsEveryMoveBestFirstWithItsRecordLine) {
  const test::TToolRun all = Moves("--json");
  EXPECT_EQ(all.ExitCode, 0);
  EXPECT_EQ(all.Output,
            "[\n"
            " {\"text\": \" 9j ok/to,6\", \"score\": 6},\n"
            " {\"text\": \" j6 kot,5\", \"score\": 5},\n"
            " {\"text\": \" j7 kto,5\", \"score\": 5},\n"
            " {\"text\": \" h7 ok,3\", \"score\": 3},\n"
            " {\"text\": \" i8 ok,3\", \"score\": 3},\n"
            " {\"text\": \" j8 to,3\", \"score\": 3}\n"
            "]\n");
  const test::TToolRun top = Moves("--top 2");
  EXPECT_EQ(top.ExitCode, 0);
  EXPECT_EQ(top.Output, "   6  9j ok/to,6\n   5  j6 kot,5\n");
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
