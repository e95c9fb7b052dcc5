/*
 * Checks the names, points, clock texts and tips that PlayerPanels derives from a game state, and
 * when MoveTimeBar shows. The fixture seats a headless table, then each test changes the limits,
 * clocks, racks or bag and asks again, so a panel array taken earlier does not follow later
 * changes. Panels are indexed from 0 but seats from 1: game.Player(4) is panels[3].
 */
#include <gtest/gtest.h>

#include "rules/player_panels.h"
#include "tests/headless_fixture.h"

namespace kem {
namespace {

class PlayerPanelsTest : public testing::Test {
 protected:
  void SetUp() override {
    // As the expected names show, 1 seats the computer, 0 leaves the seat empty, and 2 and 3 give
    // the players Ala and Ola.
    test::Seat(table, {2, 1, 0, 3});
    game.CurrentSeat = 2;
    game.LocalMove.Seat = 1;
    game.BagCount = 50;
  }
  std::array<TPlayerPanel, kSeats> Panels() const {
    return PlayerPanels(game, table.Settings, *table.Seats);
  }

  THeadlessGame table;
  // Refers into table, so table has to be declared first: members are initialised in declaration
  // order.
  TGameState& game = table.Game;
};

TEST_F(PlayerPanelsTest, NoLimitsHideTheTime) {
  game.Player(4).Score = -7;
  const auto panels = Panels();
  EXPECT_EQ(panels[0].Name, "Ala");
  EXPECT_EQ(panels[1].Name, "Komputer");
  EXPECT_EQ(panels[2].Name, "Brak");
  EXPECT_EQ(panels[3].Points, "-7");
  for (const TPlayerPanel& p : panels) {
    EXPECT_FALSE(p.TimeVisible);
    EXPECT_EQ(p.Time, "");
  }
  EXPECT_TRUE(panels[1].Current);
  EXPECT_FALSE(panels[0].Current);
  EXPECT_FALSE(MoveTimeBar(game).Visible);
}

TEST_F(PlayerPanelsTest, ClockTexts) {
  game.MoveLimit = 60;
  game.GameLimit = 300;
  // The 300 is the game clock and the 60 the move clock, both in seconds. For seat 1, 4000 = 3600
  // + 6 * 60 + 40 gives 1:06:40.
  game.Player(2) = {0, {}, 300, 60, 0, 3};
  game.Player(1) = {0, {}, 4000, 60, 0, 3};
  auto panels = Panels();
  EXPECT_EQ(panels[1].Time, "0:05:00  1:00");
  // Seat 1 is not on the move, so its move clock is left out, but the two separating spaces stay.
  EXPECT_EQ(panels[0].Time, "1:06:40  ");
  game.Player(2).GameClock = 299;
  game.Player(2).MoveClock = 59;
  EXPECT_EQ(Panels()[1].Time, "0:04:59  0:59");

  // Without a game limit only the move clock is left, so a waiting seat has an empty text that
  // still counts as visible.
  game.GameLimit = 0;
  game.Player(2).MoveClock = 0;
  panels = Panels();
  EXPECT_EQ(panels[1].Time, "0:00");
  EXPECT_EQ(panels[0].Time, "");
  EXPECT_TRUE(panels[0].TimeVisible);
}

TEST_F(PlayerPanelsTest, EmptyBagShowsTilesLeft) {
  game.BagCount = 0;
  // The blank "?" counts as a tile and "-" does not, hence 2.
  game.Player(1).Rack = test::RackOf({"a", "?", "-", "-", "-", "-", "-"});
  game.Player(2).Rack = test::RackOf({"-", "-", "-", "-", "-", "-", "-"});
  const auto panels = Panels();
  EXPECT_EQ(panels[0].Name, "Ala (2)");
  EXPECT_EQ(panels[1].Name, "Komputer (0)");
  EXPECT_EQ(panels[2].Name, "Brak");
}

// What the panel's short name leaves out is in its tip: the seat as the results name
// it, a computer's level, and what the number after the name counts once the bag is empty.
TEST_F(PlayerPanelsTest, TheTipTellsTheSeatTheLevelAndWhatTheNumberCounts) {
  // The tip shows the setting plus one; 9, which is no known level, reads as level 5.
  const struct {
    std::uint8_t level;
    const char* computer;
  } levels[] = {{0, "Komputer (Gracz 2), poziom 1"}, {2, "Komputer (Gracz 2), poziom 3"},
                {4, "Komputer (Gracz 2), poziom 5"}, {kLevelSix, "Komputer (Gracz 2), poziom 6"},
                {kLevelSeven, "Komputer (Gracz 2), poziom 7"}, {9, "Komputer (Gracz 2), poziom 5"}};
  for (const auto& c : levels) {
    table.Settings.CPULevel = c.level;
    const auto panels = Panels();
    EXPECT_EQ(panels[0].Tip, "Ala (Gracz 1)");
    EXPECT_EQ(panels[1].Tip, c.computer);
    EXPECT_EQ(panels[2].Tip, "");
    EXPECT_EQ(panels[3].Tip, "Ola (Gracz 4)");
  }
  game.BagCount = 0;
  EXPECT_EQ(Panels()[0].Tip, "Ala (Gracz 1)\nW nawiasie: p\xB3ytki na stojaku");
}

// Two seats of one name are told apart by their seat number.
TEST(SeatLabels, OneNameTwiceIsToldApartByTheSeat) {
  EXPECT_EQ(SeatLabel("Gracz", 1), "Gracz (Gracz 1)");
  EXPECT_EQ(SeatLabel("Gracz", 3), "Gracz (Gracz 3)");
  EXPECT_EQ(SeatLabel("Komputer", 2), "Komputer (Gracz 2)");
}

TEST_F(PlayerPanelsTest, MoveTimeBarOnlyOnOwnTurn) {
  game.MoveLimit = 30;
  game.Player(2).MoveClock = 12;
  EXPECT_FALSE(MoveTimeBar(game).Visible);
  game.LocalMove.Seat = 2;
  const TMoveTimeBar bar = MoveTimeBar(game);
  EXPECT_TRUE(bar.Visible);
  // The bar holds the time used, not the time left: 30 - 12 = 18.
  EXPECT_EQ(bar.Value, 18);
}

}  // namespace
}  // namespace kem
