/*
 * Runs kem-tool eval on small position files and checks how it judges a single move. The fixture
 * writes a three-word dictionary and two positions to a temporary folder before each test and
 * removes the folder afterwards. Commands go through one helper, which asks for JSON and returns
 * both output streams as one text. A move that can be read ends with exit code 0 and an exact JSON
 * line, even when it is not valid; input that cannot be read or applied ends with 2 and a message.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tool_runner.h"

namespace kem {
namespace {

namespace fs = std::filesystem;

// The process id in the folder's name keeps test processes running side by side apart. Tests
// within one process use the same name in turn, which works because each one clears the folder
// away.
class KemToolEval : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kem_eval_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    Write("slowa.txt", "kot\nton\nka\n");  // ASCII: the same bytes in Windows-1250
    std::string board;
    // Puts kot on h8 to j8, so a move from j8 downwards starts on the t already there.
    for (int y = 0; y < 15; ++y) board += (y == 7 ? ".......kot....." : "...............") + std::string("\n");
    // The comment line stands between the first row and the other fourteen, so it must not be
    // counted as a board row.
    Write("empty.txt", std::string(15, '.') + "\n" + "# a comment\n" +
                           [] {
                             std::string rows;
                             for (int y = 1; y < 15; ++y) rows += std::string(15, '.') + "\n";
                             return rows;
                           }() +
                           "kot\n");
    // The rack line ends in CR LF while the others end in LF, so both endings have to be accepted
    // in one file.
    Write("kot.txt", board + "ona?\r\nbag 30\nexchanges 0\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, closed at the end of the statement, so the bytes are on file
    // before the tool is started.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  // Runs kem-tool eval on a position file of the fixture; stderr follows stdout.
  test::TToolRun Eval(const std::string& position, const std::string& move) {
    return test::RunKemTool("eval --dict '" + (dir_ / "slowa.txt").string() + "' '" +
                                (dir_ / position).string() + "' '" + move + "' --json",
                            true);
  }

  fs::path dir_;
};

TEST_F(KemToolEval, JudgesMovesAsTheGameDoes) {
  // In "j8 toN" the capital is the blank: it scores 3 against 4 for "j8 ton", as the n's one point
  // is lost. "8g akot" puts an a before kot, and the word is reported as bad.
  const struct {
    const char* position;
    const char* move;
    const char* json;
  } cases[] = {
      {"empty.txt", "8h kot", R"({"valid": true, "score": 5, "text": " 8h kot,5", "bad": []})"},
      {"kot.txt", "j8 ton", R"({"valid": true, "score": 4, "text": " j8 ton,4", "bad": []})"},
      {"kot.txt", "j8 toN", R"({"valid": true, "score": 3, "text": " j8 toN,3", "bad": []})"},
      {"kot.txt", "8g akot", R"({"valid": false, "score": 0, "text": ": pas", "bad": ["akot"]})"},
      {"kot.txt", "pas", R"({"valid": true, "score": 0, "text": ": pas", "bad": []})"},
      // No exchanges left in this position.
      {"kot.txt", "wymiana ?o", R"({"valid": false, "score": 0, "text": ": pas", "bad": []})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    const test::TToolRun run = Eval(c.position, c.move);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, std::string(c.json) + "\n");
  }
}

TEST_F(KemToolEval, MalformedInputIsExitCodeTwoWithAMessage) {
  Write("short.txt", std::string(15, '.') + "\n");
  Write("wide.txt", std::string(16, '.') + "\n");
  Write("letter.txt", "......q........\n");
  // The rack is o, n, a and one blank. "tON" takes its t from the board but needs two blanks, "8h
  // kot" is all on the board already, and "a15 ok" would need a row 16.
  const struct {
    const char* position;
    const char* move;
    const char* message;
  } cases[] = {
      {"short.txt", "pas", "a position needs 15 board rows and a rack line"},
      {"wide.txt", "pas", "line 1: a board row needs 15 characters"},
      {"letter.txt", "pas", "line 1: 'q' is neither '.' nor a letter"},
      {"kot.txt", "j8 tON", "no blank left on the rack"},
      {"kot.txt", "8h kot", "the move lays no tile"},
      {"kot.txt", "p1 ka", "expected \"pas\""},
      {"kot.txt", "", "expected \"pas\""},
      {"kot.txt", " h7 a\xC5\xBC", "expected \"pas\""},
      {"kot.txt", "8", "expected \"pas\""},
      {"kot.txt", "15a kota", "no such letter left on the rack"},
      {"kot.txt", "a15 ok", "the word runs off the board"},
      {"kot.txt", "wymiana b", "no 'b' left on the rack"},
      {"missing.txt", "pas", "cannot read the position file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    const test::TToolRun run = Eval(c.position, c.move);
    EXPECT_EQ(run.ExitCode, 2);
    // The error text follows the normal output, so this also shows that nothing was printed before
    // it.
    EXPECT_TRUE(run.Output.starts_with("kem-tool eval: ")) << run.Output;
    EXPECT_NE(run.Output.find(c.message), std::string::npos) << run.Output;
  }
}

}  // namespace
}  // namespace kem
