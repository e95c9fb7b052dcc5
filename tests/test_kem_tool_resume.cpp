// kem-tool selfplay --stop-after/--save and kem-tool resume: a game saved after any
// move and finished in a new process is the game played without a break.
#include <gtest/gtest.h>

#include <string>

#include "tests/dictionary_test_support.h"
#include "tests/tool_runner.h"

namespace kem::test {
namespace {

// Plays a seeded game to its end, then plays it again up to a chosen move, saves it there and lets
// a separate resume run finish it. The two printed texts must be equal, so resume has to print the
// moves before the save as well as those after it. A damaged file must end in an error instead.
const std::string kWords = "'" + std::string(KEM_TEST_DATA) + "/computer_words.txt'";

struct TGameCase {
  int seed;
  int seats;
  int level;
  int every;  // saved after every `every`-th move
};

TEST(KemToolResume, SavedAfterAnyMoveFinishesAsTheWholeGame) {
  const TGameCase cases[] = {{3, 2, 5, 1}, {8, 3, 1, 3}, {21, 4, 3, 4}};
  TTempFolder folder;
  const std::string file = "'" + (folder.Path() / "gra.kemgra").string() + "'";
  for (const TGameCase& c : cases) {
    const std::string game = "selfplay --dict " + kWords + " --seed " + std::to_string(c.seed) +
                             " --seats " + std::to_string(c.seats) + " --level " + std::to_string(c.level);
    const TToolRun whole = RunKemTool(game);
    ASSERT_EQ(whole.ExitCode, 0);
    const TToolRun summary = RunKemTool(game + " --json");
    // The 9 is the length of the key with its quotes, colon and space; stoul then stops at the
    // first character after the digits.
    const std::size_t moves = std::stoul(summary.Output.substr(summary.Output.find("\"moves\": ") + 9));
    ASSERT_GT(moves, 10u) << whole.Output;
    // With every at 3 the saves fall after moves 1, 4, 7 and so on; at 1 they include the last
    // move of the game.
    for (std::size_t stop = 1; stop <= moves; stop += c.every) {
      ASSERT_EQ(RunKemTool(game + " --stop-after " + std::to_string(stop) + " --save " + file).ExitCode, 0);
      const TToolRun resumed = RunKemTool("resume --dict " + kWords + " " + file);
      ASSERT_EQ(resumed.ExitCode, 0);
      ASSERT_EQ(resumed.Output, whole.Output) << "seed " << c.seed << ", saved after move " << stop;
    }
  }
}

TEST(KemToolResume, DamagedFileIsToldAndNothingPlayed) {
  TTempFolder folder;
  const std::string path = folder.Write("zle.kemgra", "KEMGRA\x01");
  const TToolRun run = RunKemTool("resume --dict " + kWords + " '" + path + "'", true);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Output.find("Plik gry jest uszkodzony lub niepełny"), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("Gra (ziarno"), std::string::npos);
}

}  // namespace
}  // namespace kem::test
