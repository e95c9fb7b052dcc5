#include <gtest/gtest.h>

#include <string>

#include "ai/computer_turn.h"
#include "ai/reference_generator.h"
#include "rules/move_evaluation.h"
#include "tests/board_fixture.h"

namespace kem {
namespace {

using test::FreshGame;
using test::PutOld;

constexpr TLevelLimits kNoLimits{7, 0x7FFFFFFF};

// Rack slots from UTF-8 text: letters, '?' a blank, '-' an empty slot; the rest empty.
void SetRack(TGameState& game, std::string_view utf8) {
  TRack& rack = game.Player(game.CurrentSeat).Rack;
  rack.fill(kNoTile);
  std::size_t i = 0;
  for (unsigned char byte : Utf8ToCp1250(utf8)) {
    rack[i++] = byte == '?' ? kBlank : byte == '-' ? kNoTile : LetterCode(byte);
  }
}

// The laid slots of a record: "slot@x,y" in slot order, "=letter" for a blank.
std::string Laid(const TMoveRecord& move, const TGameState& game) {
  std::string text;
  for (int i = 0; i < kRackSize; ++i) {
    const TMoveSlot& slot = move.Slots[i];
    if (slot.State != kSlotOnBoard) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(i) + '@' + std::to_string(slot.X) + ',' + std::to_string(slot.Y);
    if (game.Player(move.Seat).Rack[i] == kBlank) {
      text += '=' + Cp1250ToUtf8(std::string(1, LetterChar(move.BlankLetters[i])));
    }
  }
  return text;
}

TMoveRecord Scan(const TGameState& game, const TWordStore& words, TLevelLimits limits,
                 bool disabledWords = true) {
  const TComputerPosition position = TakeComputerPosition(game);
  TMoveRecord move = FallbackMove(position);
  TRunToEnd control;
  ReferenceBoardScan(position, words, disabledWords, limits, control, move);
  return move;
}

std::int32_t Score(const TGameState& game, const TMoveRecord& move) {
  return PreviewMove(game, move).Score;
}

// Equal scores: the first found wins. Fields go row by row, so the vertical "kot"
// from (7,5) comes before every horizontal one on row 7; "kot" before "tok" by rack
// order. Only placements over the centre count on an empty board.
TEST(ReferenceBoardScan, EmptyBoardTakesTheFirstOfEqualScoresOverTheCentre) {
  TGameState game = FreshGame();
  SetRack(game, "kot");
  const TWordStore words = test::MakeWordStore({"kot", "tok"});
  const TMoveRecord move = Scan(game, words, kNoLimits);
  EXPECT_EQ(Laid(move, game), "0@7,5 1@7,6 2@7,7");
  EXPECT_EQ(Score(game, move), 5);
}

// From (7,7) both lines give "kot" for 8 points; the horizontal line is searched
// first, and the one-tile "ko" (6 points) found before it is beaten.
TEST(ReferenceBoardScan, HorizontalLineOfAFieldBeforeItsVerticalLine) {
  TGameState game = FreshGame();
  PutOld(game, {{8, 7, "o"}, {7, 8, "o"}});
  SetRack(game, "kt");
  const TWordStore words = test::MakeWordStore({"ko", "kot"});
  const TMoveRecord move = Scan(game, words, kNoLimits);
  EXPECT_EQ(Laid(move, game), "0@7,7 1@9,7");
  EXPECT_EQ(Score(game, move), 8);
}

// The line starts at the first letter of the word the new tiles join.
TEST(ReferenceBoardScan, ExtendsAWordFromItsFirstNewTile) {
  TGameState game = FreshGame();
  PutOld(game, {{6, 7, "k"}, {7, 7, "o"}, {3, 3, "o"}});
  SetRack(game, "ty");
  const TWordStore words = test::MakeWordStore({"koty"});
  EXPECT_EQ(Laid(Scan(game, words, kNoLimits), game), "0@8,7 1@9,7");

  TGameState around = FreshGame();
  PutOld(around, {{7, 7, "o"}});
  SetRack(around, "kt");
  const TWordStore kot = test::MakeWordStore({"kot"});
  EXPECT_EQ(Laid(Scan(around, kot, kNoLimits), around), "0@7,6 1@7,8");
}

// A valid move scoring 0 (blanks only) never beats the starting best of 0.
TEST(ReferenceBoardScan, AMoveScoringZeroIsNeverChosen) {
  TGameState game = FreshGame();
  PutOld(game, {{7, 7, "o", true}});
  SetRack(game, "?");
  const TWordStore words = test::MakeWordStore({"ko"});
  EXPECT_EQ(Scan(game, words, kNoLimits), FallbackMove(TakeComputerPosition(game)));
}

// "kotek" scores 8 wherever it lies over the centre, "kot" 5.
TEST(ReferenceBoardScan, MaxTilesAndScoreCapBoundTheChoice) {
  TGameState game = FreshGame();
  SetRack(game, "kotek");
  const TWordStore words = test::MakeWordStore({"kot", "kotek"});
  const TMoveRecord fallback = FallbackMove(TakeComputerPosition(game));
  struct Case {
    TLevelLimits limits;
    std::string laid;
    std::int32_t score;
  };
  const Case cases[] = {
      {{5, 0x7FFFFFFF}, "0@7,3 1@7,4 2@7,5 3@7,6 4@7,7", 8},
      {{4, 0x7FFFFFFF}, "0@7,5 1@7,6 2@7,7", 5},
      {{7, 8}, "0@7,3 1@7,4 2@7,5 3@7,6 4@7,7", 8},
      {{7, 7}, "0@7,5 1@7,6 2@7,7", 5},
      {{7, 4}, "", 0},
  };
  for (const Case& c : cases) {
    const TMoveRecord move = Scan(game, words, c.limits);
    EXPECT_EQ(Laid(move, game), c.laid) << c.limits.MaxTiles << " " << c.limits.ScoreCap;
    EXPECT_EQ(Score(game, move), c.score) << c.limits.MaxTiles << " " << c.limits.ScoreCap;
    if (c.laid.empty()) {
      EXPECT_EQ(move, fallback);
    }
  }
}

// All seven tiles earn 50 points more, and the cap still applies to the total:
// the letters of "kotkami" are worth 11, so every placement of it scores 61 or more.
TEST(ReferenceBoardScan, SevenTileBonusIsStillCapped) {
  TGameState game = FreshGame();
  SetRack(game, "kotkami");
  const TWordStore words = test::MakeWordStore({"kot", "kotkami"});
  const TMoveRecord best = Scan(game, words, kNoLimits);
  const std::int32_t bonusScore = Score(game, best);
  EXPECT_EQ(PreviewMove(game, best).Laid, 7);
  EXPECT_GE(bonusScore, 61);
  EXPECT_EQ(Scan(game, words, {7, bonusScore}), best);
  const TMoveRecord capped = Scan(game, words, {7, 60});
  EXPECT_EQ(PreviewMove(game, capped).Laid, 3);
}

// Only the blank in the lowest rack slot is ever laid.
TEST(ReferenceBoardScan, OnlyTheLowerOfTwoBlanksIsLaid) {
  TGameState game = FreshGame();
  SetRack(game, "k??");
  const TWordStore words = test::MakeWordStore({"ko", "kot"});
  const TMoveRecord move = Scan(game, words, kNoLimits);
  EXPECT_EQ(Laid(move, game), "0@7,6 1@7,7=o");

  SetRack(game, "??");
  const TWordStore ab = test::MakeWordStore({"ab"});
  EXPECT_EQ(Scan(game, ab, kNoLimits), FallbackMove(TakeComputerPosition(game)));
}

// Offensive words are refused as the main word and as a cross word while the
// setting is on, and played like any word while it is off.
TEST(ReferenceBoardScan, DisallowedWordsAreNeverLaidWhileTheSettingIsOn) {
  TGameState game = FreshGame();
  SetRack(game, "chuja");
  const TWordStore main = test::MakeWordStore({"chuja", "ha"});
  EXPECT_EQ(PreviewMove(game, Scan(game, main, kNoLimits, true)).Laid, 2);
  EXPECT_EQ(PreviewMove(game, Scan(game, main, kNoLimits, false)).Laid, 5);

  TGameState cross = FreshGame();
  PutOld(cross, {{8, 5, "c"}, {8, 6, "h"}, {8, 7, "u"}});
  SetRack(cross, "ja");
  const TWordStore crossWords = test::MakeWordStore({"chuj", "ja"});
  EXPECT_EQ(Scan(cross, crossWords, kNoLimits, true), FallbackMove(TakeComputerPosition(cross)));
  const TMoveRecord played = Scan(cross, crossWords, kNoLimits, false);
  EXPECT_EQ(Laid(played, cross), "0@8,8 1@9,8");
  EXPECT_EQ(Score(cross, played), 27);
}

// Asked once per empty field, after both of its lines; a stop ends the scan there.
class TStopAfter final : public TScanControl {
 public:
  explicit TStopAfter(int fields) : left_(fields) {}
  bool StopRequested() override {
    ++asked;
    return --left_ == 0;
  }
  int asked = 0;

 private:
  int left_;
};

TEST(ReferenceBoardScan, StopRequestIsAskedOncePerEmptyFieldAndEndsTheScan) {
  TGameState game = FreshGame();
  PutOld(game, {{7, 7, "o"}, {8, 7, "k"}});
  SetRack(game, "kt");
  const TWordStore words = test::MakeWordStore({"kot", "ok"});
  const TComputerPosition position = TakeComputerPosition(game);
  const TMoveRecord fallback = FallbackMove(position);

  TStopAfter never(-1);
  TMoveRecord move = fallback;
  ReferenceBoardScan(position, words, true, kNoLimits, never, move);
  EXPECT_EQ(never.asked, kBoardCells - 2);
  EXPECT_EQ(Laid(move, game), "0@7,6 1@7,8");

  // Stopped at row 6 before (7,6): nothing found yet, the fallback stays.
  TStopAfter early(6 * kBoardSize + 7);
  move = fallback;
  ReferenceBoardScan(position, words, true, kNoLimits, early, move);
  EXPECT_EQ(early.asked, 6 * kBoardSize + 7);
  EXPECT_EQ(move, fallback);
}

TEST(FallbackMove, ExchangesEveryLetteredTileWhenTheBagAllowsElsePasses) {
  struct Case {
    const char* rack;
    std::int32_t bag;
    std::array<std::uint8_t, kRackSize> states;
  };
  const Case cases[] = {
      {"ab?c-", 7, {2, 2, 1, 2, 255, 255, 255}},
      {"ab?c-", 6, {1, 1, 1, 1, 255, 255, 255}},
      {"??", 50, {1, 1, 255, 255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    TGameState game = FreshGame();
    game.CurrentSeat = 3;
    game.BagCount = c.bag;
    SetRack(game, c.rack);
    const TMoveRecord move = FallbackMove(TakeComputerPosition(game));
    EXPECT_EQ(move.Seat, 3);
    for (int i = 0; i < kRackSize; ++i) {
      EXPECT_EQ(move.Slots[i].State, c.states[i]) << c.rack << " " << i;
      if (c.states[i] != kSlotEmpty) {
        EXPECT_EQ(move.Slots[i].X, i);
      }
    }
  }
}

TEST(LevelLimits, TheFiveLevelsAndAnyLargerValue) {
  const TLevelLimits expected[] = {{4, 8}, {5, 12}, {6, 32}, {7, 64}, {7, 0x7FFFFFFF}, {7, 0x7FFFFFFF}};
  const std::uint8_t levels[] = {0, 1, 2, 3, 4, 200};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(LevelLimits(levels[i]).MaxTiles, expected[i].MaxTiles);
    EXPECT_EQ(LevelLimits(levels[i]).ScoreCap, expected[i].ScoreCap);
  }
}

// Level 1 where every move is worth more than 8: the fallback is played.
TEST(ChooseComputerMove, LowestLevelFallsBackWhenEveryMoveScoresAboveItsCap) {
  TGameState game = FreshGame();
  SetRack(game, "śćkk");
  const TWordStore words = test::MakeWordStore({"ść"});
  TRunToEnd control;
  const TComputerPosition position = TakeComputerPosition(game);
  EXPECT_EQ(ChooseComputerMove(position, words, 0, true, control), FallbackMove(position));
  EXPECT_EQ(Score(game, ChooseComputerMove(position, words, 4, true, control)), 20);
}

TEST(ChooseComputerMove, SameInputSameMove) {
  TGameState game = FreshGame();
  PutOld(game, {{5, 7, "k"}, {6, 7, "o"}, {7, 7, "t"}, {7, 8, "a"}});
  SetRack(game, "akot?ek");
  const TWordStore words =
      test::MakeWordStore({"kot", "kota", "kotek", "tak", "ta", "ok", "oko", "kto", "tok", "eta"});
  TRunToEnd control;
  const TComputerPosition position = TakeComputerPosition(game);
  const TMoveRecord first = ChooseComputerMove(position, words, 4, true, control);
  EXPECT_NE(Laid(first, game), "");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ChooseComputerMove(position, words, 4, true, control), first);
}

}  // namespace
}  // namespace kem
