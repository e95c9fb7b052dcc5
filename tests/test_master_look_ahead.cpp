// Level 6 with few tiles left in the bag: the look-ahead over the tiles still to come,
// and the candidates it ranks (which level 7 builds on).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "ai/master_player.h"
#include "tests/board_fixture.h"

namespace kem {
namespace {

using test::Letter;

// Rack ć o ł n t y ś and, beside a "p", a row where "płoty" reaches a double word (20)
// and "płoć" does not (11). "płoty" keeps ć n ś, which nothing follows; "płoć" keeps
// t y for "myta" on the triple word of row 1 as soon as one of the five unseen "a"s
// is drawn. The other tiles fill rows 9..15, where no word of the list fits. Each
// test word is in the fixture's own list.
class MasterLookAhead : public testing::Test {
 protected:
  MasterLookAhead() : words_(test::MakeWordStore({"myta", "p\xC5\x82o\xC4\x87", "p\xC5\x82oty"})) {}

  void SetUp() override {
    graph_ = BuildWordGraph(words_);
    ASSERT_TRUE(graph_);
    game_ = test::FreshGame();
    test::PutOld(game_, {{1, 2, "p"}, {9, 0, "m"}});
    TTileCounts left{};
    for (int code = 0; code <= kLetterCount; ++code) left[code] = detail::kTileCount[code];
    const std::vector<const char*> held = {"\xC4\x87", "o", "\xC5\x82", "n", "t", "y", "\xC5\x9B"};
    const std::vector<const char*> unseen = {"a", "a", "a", "a", "a", "\xC5\xBA", "\xC5\xBC", "\xC5\x84"};
    for (const std::vector<const char*>* tiles : {&held, &unseen}) {
      for (const char* tile : *tiles) --left[Letter(tile)];
    }
    --left[Letter("p")];
    --left[Letter("m")];
    int cell = 0;
    for (int code = 0; code <= kLetterCount; ++code) {
      for (; left[code] > 0; --left[code], ++cell) {
        const int x = cell % kBoardSize;
        const int y = 8 + cell / kBoardSize;
        game_.Letters[FieldIndex(x, y)] = code == kBlank ? Letter("e") : static_cast<std::uint8_t>(code);
        game_.FieldKinds[FieldIndex(x, y)] = code == kBlank ? kFieldBlankTile : kFieldLetterTile;
      }
    }
    position_ = TakeComputerPosition(game_);
    for (int slot = 0; slot < kRackSize; ++slot) position_.Rack[slot] = Letter(held[slot]);
    position_.BagCount = 1;
  }

  // The rack's tiles that the move keeps, by letter code.
  std::vector<std::uint8_t> Kept(const TMoveRecord& move) const {
    std::vector<std::uint8_t> kept;
    for (int slot = 0; slot < kRackSize; ++slot) {
      if (move.Slots[slot].State == kSlotInRack) kept.push_back(position_.Rack[slot]);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
  }

  // What "płoć" (along the row or down the column) and "płoty" keep.
  const std::vector<std::uint8_t> kPloc = {Letter("n"), Letter("\xC5\x9B"), Letter("t"), Letter("y")};
  const std::vector<std::uint8_t> kPloty = {Letter("\xC4\x87"), Letter("n"), Letter("\xC5\x9B")};
  const TLeaveTable kNoLeaves{};  // only the look-ahead can tell the two apart

  TWordStore words_;
  std::optional<TWordGraph> graph_;
  TGameState game_;
  TComputerPosition position_;
  TRunToEnd control_;
};

TEST_F(MasterLookAhead, KeepsTheTilesThatPlayNext) {
  const TMoveRecord greedy = ChooseComputerMove(position_, words_, &*graph_, kMasterLevel - 1, true, control_);
  EXPECT_EQ(Kept(greedy), kPloty);
  EXPECT_EQ(Kept(ChooseMasterMove(position_, *graph_, true, control_, kNoLeaves, 1e9)), kPloc);
  // With more tiles in the bag the draws are sampled: "płoć" still, the same each time.
  position_.BagCount = 3;
  const TMoveRecord sampled = ChooseMasterMove(position_, *graph_, true, control_, kNoLeaves, 1e9);
  EXPECT_EQ(Kept(sampled), kPloc);
  for (int run = 0; run < 3; ++run) {
    EXPECT_EQ(ChooseMasterMove(position_, *graph_, true, control_, kNoLeaves, 1e9), sampled);
  }
  // Beyond the look-ahead's reach the score decides when no leave counts.
  position_.BagCount = 8;
  EXPECT_EQ(Kept(ChooseMasterMove(position_, *graph_, true, control_, kNoLeaves, 1e9)), kPloty);
}

TEST_F(MasterLookAhead, CandidatesBestFirstAsLevelSixRanksThem) {
  position_.BagCount = 30;
  const std::vector<TMasterCandidate> candidates = MasterCandidates(position_, *graph_, true, control_, 3);
  ASSERT_EQ(candidates.size(), 3u);
  for (std::size_t i = 1; i < candidates.size(); ++i) EXPECT_GE(candidates[i - 1].Equity, candidates[i].Equity);
  EXPECT_EQ(candidates.front().Move, ChooseMasterMove(position_, *graph_, true, control_));
  // With no leave values an equity is the score less what the move opens.
  const std::vector<TMasterCandidate> plain = MasterCandidates(position_, *graph_, true, control_, 100, kNoLeaves);
  ASSERT_FALSE(plain.empty());
  for (const TMasterCandidate& c : plain) EXPECT_LE(c.Equity, c.Score) << c.Score;
  EXPECT_EQ(plain.front().Score, 20);
}

}  // namespace
}  // namespace kem
