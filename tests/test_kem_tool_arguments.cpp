// Every kem-tool command answers a command line it cannot use with a message and an
// exit code, never an abort: command lines made at random from the tokens that the
// parsers read, plus some they should not.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/tool_runner.h"

namespace kem {
namespace {

// Nothing here names a file to write: "dict" and "--save" are left out.
const char* const kCommands[] = {"best",  "selfplay", "resume", "analyse", "eval",  "moves",
                                 "history", "word",   "match",  "train",   "snapshot"};

std::vector<std::string> Tokens() {
  return {"",        "--dict",  KEM_TEST_DATA "/computer_words.txt", "/nonexistent/plik", "--json",
          "--level", "--seed",  "--games", "--top",  "--limit", "--seat", "--seats", "--a",  "--b",
          "--rounds", "--repeat", "--stop-after", "--allow-all-words", "--reference", "--utf8",
          "0",       "1",       "-1",      "x",      "99999999999999999999", "8h kot", " h7 a\xC5\xBC",
          "pas",     "wymiana", "?",       "\xFF\xFE", "--"};
}

std::string Quoted(const std::string& token) { return "'" + token + "'"; }

TEST(KemToolArguments, NoCommandLineMakesItAbort) {
  const std::vector<std::string> tokens = Tokens();
  std::mt19937 random(1);
  std::uniform_int_distribution<std::size_t> pick(0, tokens.size() - 1);
  std::uniform_int_distribution<int> length(0, 5);
  for (const char* command : kCommands) {
    for (int line = 0; line < 15; ++line) {
      std::string arguments = command;
      for (int n = length(random); n > 0; --n) arguments += " " + Quoted(tokens[pick(random)]);
      SCOPED_TRACE(arguments);
      const test::TToolRun run = test::RunKemTool(arguments, true);
      EXPECT_GE(run.ExitCode, 0) << "killed by a signal";
      EXPECT_LE(run.ExitCode, 2);
      EXPECT_EQ(run.Output.find("Sanitizer"), std::string::npos) << run.Output;
      EXPECT_EQ(run.Output.find("runtime error"), std::string::npos) << run.Output;
      if (run.ExitCode != 0) {
        EXPECT_FALSE(run.Output.empty()) << "no message";
      }
    }
  }
}

}  // namespace
}  // namespace kem
