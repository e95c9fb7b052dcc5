// kem-tool match and kem-tool train: two levels against each other, and level 6's
// leave values learned from self-play.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/tool_runner.h"

namespace kem::test {
namespace {

const std::string kWords = "'" + std::string(KEM_TEST_DATA) + "/computer_words.txt'";

TEST(KemToolMatch, CountsEveryGameOnce) {
  const TToolRun run = RunKemTool("match --dict " + kWords + " --seed 3 --games 4 --a 6 --b 2 --json");
  ASSERT_EQ(run.ExitCode, 0);
  long long games = -1, winsA = -1, winsB = -1, draws = -1;
  ASSERT_EQ(std::sscanf(run.Output.c_str(), R"({"games": %lld, "wins_a": %lld, "wins_b": %lld, "draws": %lld,)",
                        &games, &winsA, &winsB, &draws),
            4)
      << run.Output;
  EXPECT_EQ(games, 4);
  EXPECT_EQ(winsA + winsB + draws, 4);
  for (const char* key : {"\"spread_a\": ", "\"seconds_per_move_a\": ", "\"seconds_per_move_b\": "}) {
    EXPECT_NE(run.Output.find(key), std::string::npos) << key;
  }
  EXPECT_NE(RunKemTool("match --dict " + kWords + " --seed 3 --games 1 --a 7 --b 5").ExitCode, 0);
}

TEST(KemToolTrain, SameSeedSameTable) {
  const std::string train = "train --dict " + kWords + " --seed 11 --games 3 --rounds 2";
  const TToolRun first = RunKemTool(train);
  ASSERT_EQ(first.ExitCode, 0);
  EXPECT_EQ(RunKemTool(train).Output, first.Output);
  EXPECT_NE(first.Output.find("// duplicate, imbalance"), std::string::npos);
  EXPECT_NE(RunKemTool("train --dict " + kWords + " --seed 12 --games 3 --rounds 2").Output, first.Output);

  const TToolRun json = RunKemTool(train + " --json");
  ASSERT_EQ(json.ExitCode, 0);
  EXPECT_EQ(json.Output.rfind(R"({"games": 6, "moves": )", 0), 0u) << json.Output;
}

}  // namespace
}  // namespace kem::test
