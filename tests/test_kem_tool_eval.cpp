#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct TRun {
  int Exit = -1;
  std::string Out;
};

class KemToolEval : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kem_eval_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    Write("slowa.txt", "kot\nton\nka\n");  // ASCII: the same bytes in Windows-1250
    std::string board;
    for (int y = 0; y < 15; ++y) board += (y == 7 ? ".......kot....." : "...............") + std::string("\n");
    Write("empty.txt", std::string(15, '.') + "\n" + "# a comment\n" +
                           [] {
                             std::string rows;
                             for (int y = 1; y < 15; ++y) rows += std::string(15, '.') + "\n";
                             return rows;
                           }() +
                           "kot\n");
    Write("kot.txt", board + "ona?\r\nbag 30\nexchanges 0\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  // Runs kem-tool eval on a position file of the fixture and a move.
  TRun Eval(const std::string& position, const std::string& move) {
    const std::string command = std::string(KEM_TOOL) + " eval --dict '" + (dir_ / "slowa.txt").string() +
                                "' '" + (dir_ / position).string() + "' '" + move + "' --json 2>" +
                                (dir_ / "err.txt").string();
    TRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(dir_ / "err.txt");
    std::getline(err, error_);
    return run;
  }

  fs::path dir_;
  std::string error_;
};

TEST_F(KemToolEval, JudgesMovesAsTheGameDoes) {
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
    const TRun run = Eval(c.position, c.move);
    EXPECT_EQ(run.Exit, 0) << error_;
    EXPECT_EQ(run.Out, std::string(c.json) + "\n");
  }
}

TEST_F(KemToolEval, MalformedInputIsExitCodeTwoWithAMessage) {
  Write("short.txt", std::string(15, '.') + "\n");
  Write("wide.txt", std::string(16, '.') + "\n");
  Write("letter.txt", "......q........\n");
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
      {"kot.txt", "15a kota", "no such letter left on the rack"},
      {"kot.txt", "a15 ok", "the word runs off the board"},
      {"kot.txt", "wymiana b", "no 'b' left on the rack"},
      {"missing.txt", "pas", "cannot read the position file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    const TRun run = Eval(c.position, c.move);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(error_.find(c.message), std::string::npos) << error_;
  }
}

}  // namespace
