// kem-tool snapshot: what a player coming back into a saved game is sent, put together
// whole, with only that player's rack shown.
#include <gtest/gtest.h>

#include <string>

#include "tests/dictionary_test_support.h"
#include "tests/tool_runner.h"

namespace kem::test {
namespace {

// Saves a three-seat game after six moves, then asks for the snapshot of each seat in turn and
// reads the JSON by plain text search. The racks are compared as strings: the asking seat must see
// letters in its own and only placeholders in the others. A seat out of range and a damaged file
// must give different exit codes, 2 and 1.
const std::string kWords = "'" + std::string(KEM_TEST_DATA) + "/computer_words.txt'";

// The JSON array after "name": [ ... ] as its text.
std::string Field(const std::string& json, const std::string& name) {
  const std::size_t from = json.find("\"" + name + "\": ");
  if (from == std::string::npos) return {};
  // The 4 covers two quotes, the colon and the space, so for "parts" the value starts 9 characters
  // after the opening quote.
  const std::size_t start = from + name.size() + 4;
  // An array runs through its first ']', so a ']' inside one of its strings would cut it short; a
  // plain value ends before the next comma or brace.
  const std::size_t end = json[start] == '[' ? json.find(']', start) + 1 : json.find_first_of(",}", start);
  return json.substr(start, end - start);
}

TEST(KemToolSnapshot, OnlyTheSeatsOwnRackIsShownAndThePartsPutTogetherWhole) {
  TTempFolder folder;
  const std::string file = "'" + (folder.Path() / "gra.kemgra").string() + "'";
  ASSERT_EQ(RunKemTool("selfplay --dict " + kWords + " --seed 5 --seats 3 --level 2 --stop-after 6 --save " + file)
                .ExitCode,
            0);
  for (const int seat : {1, 2, 3}) {
    const TToolRun run = RunKemTool("snapshot " + file + " --seat " + std::to_string(seat) + " --json");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(Field(run.Output, "whole"), "true");
    EXPECT_GT(std::stoi(Field(run.Output, "parts")), 1);
    const std::string racks = Field(run.Output, "racks");
    // ["own", "###...", ...]: seat 4 is out of play, the others' tiles hidden.
    std::vector<std::string> each;
    for (std::size_t at = racks.find('"'); at != std::string::npos; at = racks.find('"', at + 1)) {
      const std::size_t end = racks.find('"', at + 1);
      each.push_back(racks.substr(at + 1, end - at - 1));
      // Moves on to the closing quote, so that the next search finds the following opening quote
      // and not this one again.
      at = end;
    }
    ASSERT_EQ(each.size(), 4u) << racks;
    for (int other = 1; other <= 4; ++other) {
      const std::string& rack = each[static_cast<std::size_t>(other - 1)];
      // An empty rack of dashes counts as hidden too, which is why seat 4 passes here and has its
      // exact text checked below.
      const bool hidden = rack.find_first_not_of("#-") == std::string::npos;
      EXPECT_EQ(hidden, other != seat) << seat << ": " << racks;
    }
    EXPECT_EQ(each[3], "-------");
  }
  const TToolRun wrong = RunKemTool("snapshot " + file + " --seat 5", true);
  EXPECT_EQ(wrong.ExitCode, 2);
  const std::string path = folder.Write("zle.kemgra", "KEMGRA\x01");
  const TToolRun damaged = RunKemTool("snapshot '" + path + "' --seat 1", true);
  EXPECT_EQ(damaged.ExitCode, 1);
  EXPECT_NE(damaged.Output.find("Plik gry jest uszkodzony lub niepełny"), std::string::npos) << damaged.Output;
}

}  // namespace
}  // namespace kem::test
