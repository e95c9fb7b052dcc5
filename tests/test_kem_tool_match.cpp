// kem-tool match and kem-tool train: two levels against each other, and level 6's
// leave values learned from self-play.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/tool_runner.h"

namespace kem::test {
namespace {

// Runs the match and train commands through RunKemTool and judges them by exit code and printed
// text. Match results are read from the --json line, and the tests depend on its field order:
// games first, then wins and draws, with the thinking times after them. Fixed seeds make separate
// runs comparable, so a match against an outside program is held against the same match in
// process, and a training run against its repeat.
const std::string kWords = "'" + std::string(KEM_TEST_DATA) + "/computer_words.txt'";

TEST(KemToolMatch, CountsEveryGameOnce) {
  const TToolRun run = RunKemTool("match --dict " + kWords + " --seed 3 --games 4 --a 6 --b 2 --json");
  ASSERT_EQ(run.ExitCode, 0);
  long long games = -1, winsA = -1, winsB = -1, draws = -1;
  // A result of 4 also proves the names and order of these fields, since sscanf stops at the first
  // literal that differs and then reports fewer numbers.
  ASSERT_EQ(std::sscanf(run.Output.c_str(), R"({"games": %lld, "wins_a": %lld, "wins_b": %lld, "draws": %lld,)",
                        &games, &winsA, &winsB, &draws),
            4)
      << run.Output;
  EXPECT_EQ(games, 4);
  EXPECT_EQ(winsA + winsB + draws, 4);
  for (const char* key : {"\"spread_a\": ", "\"seconds_per_move_a\": ", "\"seconds_per_move_b\": "}) {
    EXPECT_NE(run.Output.find(key), std::string::npos) << key;
  }
  // Level 8 is refused, and so is level 7 with a thinking time of 0; a non-zero exit is enough
  // here, whatever its value.
  EXPECT_NE(RunKemTool("match --dict " + kWords + " --seed 3 --games 1 --a 8 --b 5").ExitCode, 0);
  EXPECT_NE(RunKemTool("match --dict " + kWords + " --seed 3 --games 1 --a 7 --b 5 --ms-per-move 0").ExitCode, 0);
  const TToolRun seven = RunKemTool("match --dict " + kWords + " --seed 3 --games 2 --a 7 --b 6 --ms-per-move 10 --json");
  ASSERT_EQ(seven.ExitCode, 0);
  EXPECT_EQ(seven.Output.rfind(R"({"games": 2, )", 0), 0u) << seven.Output;
}

// The figures of a match's JSON line before the thinking times.
std::string Outcome(const std::string& json) { return json.substr(0, json.find(", \"seconds_per_move_a\"")); }

// This build as the other program plays as its seats do in process: every move comes
// back through the position file, best's answer and the move reader, exchanges included.
TEST(KemToolMatch, OtherProgramPlaysLikeTheSameLevel) {
  for (const char* levels : {"--a 6 --b 6", "--a 5 --b 2"}) {
    const std::string match = "match --dict " + kWords + " --seed 21 --games 2 " + levels + " --json";
    const TToolRun inProcess = RunKemTool(match);
    const TToolRun program = RunKemTool(match + " --b-program '" + KEM_TOOL + "'");
    ASSERT_EQ(inProcess.ExitCode, 0) << levels;
    ASSERT_EQ(program.ExitCode, 0) << levels;
    EXPECT_EQ(Outcome(program.Output), Outcome(inProcess.Output)) << levels;
    EXPECT_NE(program.Output.find(R"("b_unreadable": 0,)"), std::string::npos) << program.Output;
  }
}

// A program whose moves cannot be played passes instead, and each such move is counted.
TEST(KemToolMatch, CountsTheOtherProgramsUnplayableMoves) {
  const std::string script = testing::TempDir() + "kem_bad_program.sh";
  // The answers fail at different stages: a well-formed move with tiles the rack does not hold, a
  // command that fails without printing, and JSON with no text field to read a move from.
  const struct {
    const char* Name;
    const char* Answer;
  } kCases[] = {
      {"tiles not on the rack",
       "echo '{\"kind\": \"lay\", \"score\": 9, \"text\": \" 8h \xC5\xBC\xC5\xBC\xC5\xBC,9\"}'"},
      {"no answer", "exit 1"},
      {"no move", R"(echo '{"kind": "lay", "score": 3}')"},
  };
  for (const auto& c : kCases) {
    // The temporary stream closes at the end of this statement, so the script is written out
    // before chmod and the match use it; each case overwrites the one before.
    std::ofstream(script) << "#!/bin/sh\n" << c.Answer << "\n";
    ASSERT_EQ(std::system(("chmod +x '" + script + "'").c_str()), 0);
    const TToolRun run =
        RunKemTool("match --dict " + kWords + " --seed 5 --games 2 --a 3 --b 6 --json --b-program '" + script + "'");
    ASSERT_EQ(run.ExitCode, 0) << c.Name;
    long long unreadable = -1;
    const std::size_t at = run.Output.find("\"b_unreadable\": ");
    ASSERT_NE(at, std::string::npos) << c.Name << run.Output;
    ASSERT_EQ(std::sscanf(run.Output.c_str() + at, "\"b_unreadable\": %lld", &unreadable), 1);
    EXPECT_GT(unreadable, 0) << c.Name;
    EXPECT_NE(run.Output.find(R"("wins_b": 0,)"), std::string::npos) << c.Name << run.Output;
  }
}

TEST(KemToolTrain, SameSeedSameTable) {
  const std::string train = "train --dict " + kWords + " --seed 11 --games 3 --rounds 2";
  const TToolRun first = RunKemTool(train);
  ASSERT_EQ(first.ExitCode, 0);
  EXPECT_EQ(RunKemTool(train).Output, first.Output);
  EXPECT_NE(first.Output.find("// each further copy"), std::string::npos);
  // Another seed must change the table; without this, a tool that ignored the seed would pass the
  // repeat check above.
  EXPECT_NE(RunKemTool("train --dict " + kWords + " --seed 12 --games 3 --rounds 2").Output, first.Output);

  const TToolRun json = RunKemTool(train + " --json");
  ASSERT_EQ(json.ExitCode, 0);
  // Two rounds of 3 games make the 6; rfind from position 0 tests only the start of the text.
  EXPECT_EQ(json.Output.rfind(R"({"games": 6, "moves": )", 0), 0u) << json.Output;
}

}  // namespace
}  // namespace kem::test
