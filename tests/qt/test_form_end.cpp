// The results dialog: the winner line or lines, dense places for equal scores, and
// closing it gives the game window back.
#include <algorithm>

#include "program_fixture.h"
#include "rules/end_of_game.h"

namespace kem {
namespace {

// Checks the results dialog by writing scores and seats straight into the game's state and letting
// FormShow build its labels from them. Most tests go through Scores, which sets up the four seats
// and refreshes the dialog, so names, racks and the bag have to be arranged before it is called.
// The rematch test plays the real path instead: it starts a game, ends it and clicks the button.
// The value here marks a seat without a player; it lies far below the scores used.
constexpr int kOut = -1000000;

class FormEndTest : public test::ProgramFixture {
 protected:
  // Gives the store four names, one for each seat. Scores relies on this order when it ties a seat
  // to a name.
  void SetUp() override {
    Start();
    program.Session.Store.PlayerNames.resize(4);
    const char* const names[] = {"Ala", "Bolek", "Celina", "Darek"};
    for (int i = 0; i < 4; ++i) program.Session.Store.PlayerNames[i].Set(names[i]);
  }

  // Seats with a score take part; kOut seats are empty.
  void Scores(const std::array<int, 4>& scores) {
    for (int seat = 1; seat <= 4; ++seat) {
      const int score = scores[seat - 1];
      // Seats count from 1 and the arrays from 0. A seat in play gets the name with its own index,
      // so seat 3 is controlled by name 2, "Celina". The controller is what takes an empty seat
      // out of the results: the value of kOut is known to this file alone.
      program.Session.Store.Settings.PlayerController[seat - 1] =
          static_cast<std::uint8_t>(score != kOut ? kControllerFirstName + seat - 1 : kControllerNone);
      program.Session.Game.Player(seat).Score = score;
    }
    // Called directly, so that the labels are built again for the new scores even when the dialog
    // is already filled from an earlier call.
    windows.End->FormShow();
  }

  QString Text(const QLabel* label) const { return label->text(); }
};

TEST_F(FormEndTest, TextsAndPlaces) {
  struct Case {
    std::array<int, 4> scores;
    const char* winner;
    const char* positions;
    const char* names;
    const char* points;
  };
  // Places are dense: 60, 80, 80 gives 1, 1, 2 and not 1, 1, 3. Players with equal scores stand in
  // the order of their seats, and each of those with the best score is named, under "Zwycięzcy".
  // The last case has 0 as the best score, so a search for the maximum must not start from zero or
  // take negative scores for missing ones.
  const Case cases[] = {
      {{120, kOut, 95, kOut},
       "Zwycięzca: \nAla (Gracz 1)",
       "Pozycja\n1\n2\n",
       "Gracz\nAla (Gracz 1)\nCelina (Gracz 3)\n",
       "Punkty\n120\n95\n"},
      {{60, 80, 80, kOut},
       "Zwycięzcy: \nBolek (Gracz 2)\nCelina (Gracz 3)",
       "Pozycja\n1\n1\n2\n",
       "Gracz\nBolek (Gracz 2)\nCelina (Gracz 3)\nAla (Gracz 1)\n",
       "Punkty\n80\n80\n60\n"},
      {{7, 7, 7, 7},
       "Zwycięzcy: \nAla (Gracz 1)\nBolek (Gracz 2)\nCelina (Gracz 3)\nDarek (Gracz 4)",
       "Pozycja\n1\n1\n1\n1\n",
       "Gracz\nAla (Gracz 1)\nBolek (Gracz 2)\nCelina (Gracz 3)\nDarek (Gracz 4)\n",
       "Punkty\n7\n7\n7\n7\n"},
      {{kOut, kOut, kOut, 12}, "Zwycięzca: \nDarek (Gracz 4)", "Pozycja\n1\n", "Gracz\nDarek (Gracz 4)\n",
       "Punkty\n12\n"},
      {{-5, 0, kOut, -20},
       "Zwycięzca: \nBolek (Gracz 2)",
       "Pozycja\n1\n2\n3\n",
       "Gracz\nBolek (Gracz 2)\nAla (Gracz 1)\nDarek (Gracz 4)\n",
       "Punkty\n0\n-5\n-20\n"},
  };
  // The same dialog serves the cases one after another, so lines left from a fuller table would
  // show up: four players are followed by just one.
  for (const Case& c : cases) {
    Scores(c.scores);
    EXPECT_EQ(Text(windows.End->InfoWinner), QString::fromUtf8(c.winner));
    EXPECT_EQ(Text(windows.End->InfoPosition), c.positions);
    EXPECT_EQ(Text(windows.End->InfoName), c.names);
    EXPECT_EQ(Text(windows.End->InfoPoints), c.points);
  }
}

TEST_F(FormEndTest, ALongNameIsCutWithAnEllipsisAndShownWholeAsATooltip) {
  const std::string longName(64, 'W');
  // The name is replaced before Scores, because the labels and tooltips are made there.
  program.Session.Store.PlayerNames[0].Set(longName);
  Scores({120, kOut, 95, kOut});
  const QString whole = QString::fromStdString(longName) + " (Gracz 1)";
  const QLabel& names = *windows.End->InfoName;
  const QStringList lines = names.text().split('\n');
  // The lines are the heading, Ala's row and Celina's row. The test stops here if they are
  // missing, since the indices below would go past the end.
  ASSERT_GE(lines.size(), 3);
  // The cut falls inside the name and the seat stays, because the seat is what tells players of
  // one name apart.
  EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8("… (Gracz 1)"))) << lines[1].toStdString();
  EXPECT_EQ(lines[2], "Celina (Gracz 3)");
  // The names stay left of the points column, the winner inside its panel.
  EXPECT_LE(names.x() + names.width(), windows.End->InfoPoints->x());
  EXPECT_LE(windows.End->InfoWinner->width(), windows.End->PanelWinner->width());
  EXPECT_TRUE(names.toolTip().contains(whole));
  EXPECT_TRUE(windows.End->InfoWinner->toolTip().contains(whole));

  program.Session.Store.PlayerNames[0].Set("Ala");
  Scores({120, kOut, 95, kOut});
  // Once the names fit again, the old tooltip has to go, or it would show a name that is no longer
  // there.
  EXPECT_TRUE(windows.End->InfoName->toolTip().isEmpty());
}

TEST_F(FormEndTest, WinnerTextIsCentredInItsPanel) {
  Scores({120, kOut, 95, kOut});
  const QRect winner = windows.End->InfoWinner->geometry();
  const QRect panel = windows.End->PanelWinner->rect();
  // One pixel is allowed, because the centre of a rectangle is a whole number and the label and
  // the panel may differ in being odd or even.
  EXPECT_LE(std::abs(winner.center().x() - panel.center().x()), 1);
  EXPECT_LE(std::abs(winner.center().y() - panel.center().y()), 1);
}

TEST_F(FormEndTest, WhatTheEndTookOrGaveStandsBesideTheScores) {
  // An empty bag and a player without tiles are the state in which a player has gone out.
  program.Session.Game.BagCount = 0;
  program.Session.Game.Player(1).Rack.fill(kNoTile);  // seat 1 went out
  // Two tiles are left, worth 1 and 5. Their 6 points are taken from seat 3 and given to seat 1,
  // hence "-6" and "+6". The scores passed below are shown as they are; this column explains them
  // and does not change them.
  program.Session.Game.Player(3).Rack = {1, 2, kNoTile, kNoTile, kNoTile, kNoTile, kNoTile};  // a 1, ą 5
  Scores({120, kOut, 95, kOut});
  EXPECT_EQ(Text(windows.End->InfoAdjustment), "Koniec\n+6\n-6\n");
  EXPECT_LE(windows.End->InfoAdjustment->geometry().right(), windows.End->width());
  EXPECT_GT(windows.End->InfoAdjustment->x(), windows.End->InfoPoints->x());
}

// "Rewanż" closes the results and the finished game and deals the same seats anew.
TEST_F(FormEndTest, ARematchStartsTheSameSeatsAgain) {
  // This test needs a real game, so the dictionary has to be in its folder before the game is
  // started.
  WriteFile("slowa-win.txt", test::kSmallDictionary);
  windows.Menu->RefreshMenu();  // the names of this fixture into the seat lists
  windows.Menu->Opt_PlayerController[0]->setCurrentIndex(kControllerFirstName);
  windows.Menu->Opt_PlayerController[1]->setCurrentIndex(kControllerFirstName + 1);
  windows.Menu->RefreshMenu();
  program.Session.StartNewGame(3);
  ASSERT_TRUE(windows.Game->isVisible());
  // The record of a fresh game holds just its head, a line for each seat. It is copied now because
  // the rematch will replace it.
  const std::vector<std::string> head = program.Session.Record.Lines;
  TGameContext ctx = program.Session.Context();
  // Ends the game by the rules, so that the results window is brought up by the program and not by
  // the test.
  EndGame(ctx);
  ASSERT_TRUE(windows.End->isVisible());
  ASSERT_TRUE(windows.End->Bt_Rematch->isEnabled());
  EXPECT_EQ(windows.End->Bt_Rematch->text(), QString::fromUtf8("Rewanż"));

  QTest::mouseClick(windows.End->Bt_Rematch, Qt::LeftButton);
  EXPECT_FALSE(windows.End->isVisible());
  ASSERT_TRUE(windows.Game->isVisible());
  EXPECT_TRUE(windows.Game->isEnabled());
  EXPECT_FALSE(windows.Menu->isVisible());
  EXPECT_FALSE(program.Session.Game.GameOver);
  EXPECT_EQ(program.Session.Record.Lines.size(), 2u);  // a fresh record: the head only
  std::vector<std::string> seats = program.Session.Record.Lines;
  std::vector<std::string> before = head;
  // The player who begins may differ from one game to the next, and with it the order of the
  // head's lines. Sorting both leaves the question of who is seated.
  std::sort(seats.begin(), seats.end());
  std::sort(before.begin(), before.end());
  EXPECT_EQ(seats, before);  // Ala and Bolek again, whoever begins
  EXPECT_EQ(program.Session.Store.Settings.PlayerController[0], kControllerFirstName);
  EXPECT_EQ(program.Session.Store.Settings.PlayerController[1], kControllerFirstName + 1);
}

TEST_F(FormEndTest, EveryWayOfClosingGivesTheGameWindowBack) {
  // The button, the window's own close and Escape reach the dialog by different routes, and each
  // has to enable the game window again. If one did not, the user would be left with a game that
  // takes no input.
  const std::function<void(TFormEnd&)> closers[] = {
      [](TFormEnd& end) { QTest::mouseClick(end.Bt_OK, Qt::LeftButton); },
      [](TFormEnd& end) { end.close(); },
      [](TFormEnd& end) { QTest::keyClick(&end, Qt::Key_Escape); },
  };
  Scores({1, 2, kOut, kOut});
  for (const auto& close : closers) {
    // Disabled anew in each round, so that one way of closing cannot pass on the work of the one
    // before.
    windows.Game->setEnabled(false);
    windows.End->show();
    EXPECT_EQ(windows.End->windowTitle(), "Koniec gry");
    close(*windows.End);
    EXPECT_FALSE(windows.End->isVisible());
    EXPECT_TRUE(windows.Game->isEnabled());
  }
}

}  // namespace
}  // namespace kem
