// Level 6's leave values: the features of a kept rack, and the learned table's shape.
#include <gtest/gtest.h>

#include "ai/leave_table.h"
#include "text/alphabet.h"

namespace kem {
namespace {

TTileCounts Kept(std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> tiles) {
  TTileCounts kept{};
  for (const auto& [code, count] : tiles) kept[code] = count;
  return kept;
}

// Each letter's first copy and its further copies are features of their own; the
// imbalance counts vowels against consonants beyond one apart.
TEST(LeaveTable, CountsFirstAndFurtherCopies) {
  constexpr std::uint8_t a = 1, z = 30, k = 14;
  struct Case {
    TTileCounts Kept;
    double First, Extra, Imbalance;
    int Letter;
  } cases[] = {
      {Kept({{a, 1}}), 1, 0, 0, a},
      {Kept({{a, 3}}), 1, 2, 2, a},
      {Kept({{z, 2}, {k, 1}}), 1, 1, 2, z},
      {Kept({{kBlank, 2}}), 1, 1, 0, kBlank},
      {Kept({{a, 1}, {z, 1}, {kBlank, 1}}), 1, 0, 0, z},
  };
  for (const Case& c : cases) {
    const TLeaveFeatures features = LeaveFeatures(c.Kept);
    EXPECT_EQ(features[c.Letter], c.First) << c.Letter;
    EXPECT_EQ(features[kExtraCopyFeature + c.Letter], c.Extra) << c.Letter;
    EXPECT_EQ(features[kImbalanceFeature], c.Imbalance) << c.Letter;
  }
}

// A second blank is worth less than the first, a second copy of a letter less than the
// first, and a letter with one tile in the set has no second copy to learn.
TEST(LeaveTable, LearnedValuesDiminish) {
  const TLeaveTable& table = LearnedLeaves();
  const double blank = LeaveValue(table, Kept({{kBlank, 1}}));
  EXPECT_GT(blank, 0);
  EXPECT_LT(LeaveValue(table, Kept({{kBlank, 2}})), 2 * blank);
  int diminishing = 0;
  for (int code = 1; code <= kLetterCount; ++code) {
    if (detail::kTileCount[code] == 1) {
      EXPECT_EQ(table[kExtraCopyFeature + code], 0) << code;
    } else {
      diminishing += table[kExtraCopyFeature + code] < table[code];
    }
  }
  EXPECT_GE(diminishing, 18);  // most of them
}

}  // namespace
}  // namespace kem
