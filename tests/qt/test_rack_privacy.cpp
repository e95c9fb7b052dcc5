// Nobody at the screen sees a rack that is not theirs: two seats of one name at this
// computer are covered between turns, the unseen tiles do not give a covered rack
// away, and an observer is shown no letters of a rack it is not told.
#include <QPainter>

#include "net/net_snapshot.h"
#include "program_fixture.h"
#include "rules/unseen_tiles.h"
#include "screen/game_help_panel.h"
#include "screen/rack_cover.h"
#include "screen/sheet_patterns.h"
#include "tile_mouse.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

using test::DragTile;
using test::FieldCentre;
using test::RackCentre;
using TCounts = std::array<int, kLetterCount + 1>;

// The full set less `rack`'s tiles (the board is empty in these games).
TCounts FullSetLess(const TRack& rack) {
  TCounts counts{};
  for (int code = 0; code <= kLetterCount; ++code) counts[code] = TileCount(static_cast<std::uint8_t>(code));
  for (const std::uint8_t tile : rack) {
    if (KnownTile(tile)) --counts[tile];
  }
  return counts;
}

// A sheet of 16 x 16 patterns, each a colour of its own: a pattern past the 81 of a
// real sheet (the hidden tile's 254 too) would show if anything drew it.
TGraphicsSheet SheetOfDistinctPatterns() {
  QImage picture(16 * kPatternSize, 16 * kPatternSize, QImage::Format_RGB32);
  QPainter painter(&picture);
  for (int index = 0; index < 256; ++index) {
    painter.fillRect(QRect((index % 16) * kPatternSize, (index / 16) * kPatternSize, kPatternSize, kPatternSize),
                     QColor(index, 255 - index, (index * 7) % 256));
  }
  return TGraphicsSheet::FromPicture(picture);
}

class RackPrivacyTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    StartTwoPlayerGame();  // both seats keep the name "Gracz"
    program.Session.Timer->stop();
  }

  TFormGame& Game() { return *windows.Game; }
  TGameHelpPanel& Help() { return *Game().Help; }
  TGameState& State() { return program.Session.Game; }
  const TRack& RackOnTurn() { return State().Player(State().CurrentSeat).Rack; }
  QImage RackPlace(int place) { return Game().DXD->Frame().copy(RackPlaceRect(kUnscaledCellSize, place)); }

  void ClickCover() {
    QTest::mousePress(Game().DXD, Qt::LeftButton, {}, RackCentre(3));
    QTest::mouseRelease(Game().DXD, Qt::LeftButton, {}, RackCentre(3));
  }
};

// Each turn opens under the cover; until it is lifted (and again while paused) the
// unseen tiles leave no rack out, so they cannot tell the covered letters.
TEST_F(RackPrivacyTest, TwoSeatsOfOneNameAreCoveredAndTheUnseenTilesKeepTheSecret) {
  ASSERT_EQ(SeatName(program.Session.Store.Settings, program.Session.GameSeatLists(), 1),
            SeatName(program.Session.Store.Settings, program.Session.GameSeatLists(), 2));
  const TCounts full = FullSetLess(TRack{kNoTile, kNoTile, kNoTile, kNoTile, kNoTile, kNoTile, kNoTile});
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    ASSERT_TRUE(Game().RackCoverUp());
    EXPECT_EQ(Game().DXD->Frame().pixelColor(RackCentre(0)), QColor(70, 70, 78));
    EXPECT_EQ(Game().Screen().RackCover, QString::fromUtf8("Teraz gra: Gracz — pokaż litery"));
    EXPECT_EQ(Help().UnseenTiles->Counts(), full);
    EXPECT_TRUE(Help().InfoUnseen->text().startsWith(UiText("Niewidoczne p\xB3ytki: 100 ")));
    EXPECT_FALSE(Help().Bt_Hint->isEnabled());  // a hint would list the covered letters

    ClickCover();
    ASSERT_FALSE(Game().RackCoverUp());
    EXPECT_EQ(Help().UnseenTiles->Counts(), FullSetLess(RackOnTurn()));
    EXPECT_TRUE(Help().Bt_Hint->isEnabled());

    Game().Bt_PauseClick();
    ASSERT_TRUE(State().Paused);
    EXPECT_EQ(Help().UnseenTiles->Counts(), full);
    Game().Bt_PauseClick();
    EXPECT_EQ(Help().UnseenTiles->Counts(), FullSetLess(RackOnTurn()));

    State().LocalMove.Slots[0] = {kSlotExchange, 0, 0};
    Game().Bt_EndTurnClick();  // an exchange: the other seat's turn, the board still empty
  }
  EXPECT_EQ(program.Session.Record.Lines.back(), ": wymiana 1 litery");
}

// What the cover leaves to see, by who plays where: two seats of people (of one name
// or two) are covered until the one on turn shows the rack; while a computer plays,
// the next person's rack stays covered and cannot be shown.
TEST(RackCover, IsUpUntilThePersonOnTurnShowsTheRack) {
  std::vector<TPlayerName> names(2);
  names[0].Set("Gracz");
  names[1].Set("Ola");
  const TLocalSeatLists lists(names);
  struct Case {
    const char* what;
    std::array<int, kSeats> controllers;  // 0 none, 1 computer, 2.. a name
    int current, local, shownSeat;
    bool option, paused, observer, over;
    bool covered;
    int viewer;
  };
  const Case cases[] = {
      {"one name, not shown", {2, 2, 0, 0}, 1, 1, 0, true, false, false, false, true, 0},
      {"one name, shown", {2, 2, 0, 0}, 2, 2, 2, true, false, false, false, false, 2},
      {"one name, shown, paused", {2, 2, 0, 0}, 2, 2, 2, true, true, false, false, false, 0},
      {"two names, shown last turn", {2, 3, 0, 0}, 1, 1, 2, true, false, false, false, true, 0},
      {"computer on turn", {2, 1, 2, 0}, 2, 3, 2, true, false, false, false, true, 0},
      {"option off", {2, 2, 0, 0}, 1, 1, 0, false, true, false, false, false, 1},
      {"one person", {2, 1, 0, 0}, 1, 1, 0, true, true, false, false, false, 1},
      {"observer", {1, 1, 0, 0}, 1, 1, 0, true, false, true, false, false, 0},
      {"game over", {2, 2, 0, 0}, 1, 1, 0, true, false, false, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGameSettings settings;
    settings.PlayersCount = 2;
    for (int seat = 0; seat < kSeats; ++seat) settings.PlayerController[seat] = static_cast<std::uint8_t>(c.controllers[seat]);
    TGameState game;
    game.CurrentSeat = static_cast<std::uint8_t>(c.current);
    game.LocalMove.Seat = static_cast<std::uint8_t>(c.local);
    game.Paused = c.paused;
    game.Observer = c.observer;
    game.GameOver = c.over;
    const TRackCover cover{c.shownSeat, 5};
    EXPECT_EQ(RackCovered(cover, c.option, game, settings, lists, 5), c.covered);
    EXPECT_EQ(RackViewer(cover, c.option, game, settings, lists, 5), c.viewer);
  }
  EXPECT_EQ(RackCoverText("Ola", false), "Teraz gra: Ola");  // nothing to ask for while another plays
}

// An observer is shown the on-turn rack only when the host sends its letters: a rack
// it is not told paints as empty places (whatever the sheet holds), and pressing,
// dragging and typing there moves nothing. The unseen tiles leave no rack out either way.
TEST_F(RackPrivacyTest, AnObserverSeesTheOnTurnRackOnlyWhenItIsTold) {
  struct Case {
    const char* what;
    TRack rack;
    bool lettersShown;
  };
  const std::uint8_t h = kHiddenTile;
  program.Images.Working = SheetOfDistinctPatterns();
  const Case cases[] = {
      {"not told", {h, h, h, h, h, h, kNoTile}, false},
      {"told", {1, kBlank, 7, 20, 32, 14, kNoTile}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State().Observer = true;
    State().Player(State().CurrentSeat).Rack = c.rack;
    ResetMoveRecord(State().LocalMove, State(), State().CurrentSeat);
    const TMoveRecord dealt = State().LocalMove;
    Game().UpdatePlayerPanels();
    Game().RedrawBoard();
    ASSERT_FALSE(Game().RackCoverUp());
    const QImage empty = RackPlace(6);
    for (int place = 0; place < 6; ++place) EXPECT_EQ(RackPlace(place) != empty, c.lettersShown) << place;
    EXPECT_EQ(Help().UnseenTiles->Counts(), FullSetLess(TRack{kNoTile, kNoTile, kNoTile, kNoTile, kNoTile, kNoTile, kNoTile}));

    for (int place = 0; place < kRackSize; ++place) {
      DragTile(Game().DXD, RackCentre(place), FieldCentre(7, 7));
      QTest::mouseClick(Game().DXD, Qt::LeftButton, {}, RackCentre(place));
    }
    QTest::keyClicks(Game().DXD, "a ");
    EXPECT_FALSE(Game().Drag().InProgress);
    EXPECT_EQ(State().LocalMove, dealt);
    for (int place = 0; place < 6; ++place) EXPECT_EQ(RackPlace(place) != empty, c.lettersShown) << place;
  }
}

}  // namespace
}  // namespace kem
