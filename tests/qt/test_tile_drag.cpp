// Tiles moved with real mouse events on the game window's surface during a game of
// two people at this computer: the rack row making room, laying, taking back,
// marking for exchange, the drops no rule lets through, the states in which the mouse
// is ignored, and the keyboard's help.
#include "program_fixture.h"
#include "rules/seats.h"
#include "tile_mouse.h"

namespace kem {
namespace {

using test::DragTile;
using test::ExchangeCentre;
using test::FieldCentre;
using test::RackCentre;
using test::RackHalf;

class TileDragTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    WriteFile("slowa-win.txt", test::kSmallDictionary);
    Start();
    program.Session.Options.RackCover = false;  // two seats of people: the cover would hide the tiles
    ChooseSeats({2, 2, 0, 0});
    program.Session.StartNewGame(7);
    ASSERT_TRUE(Game().isVisible());
    program.Session.Timer->stop();  // the clock plays no part here
    seat = program.Session.Game.CurrentSeat;
  }

  TFormGame& Game() { return *windows.Game; }
  TMoveRecord& Move() { return program.Session.Game.LocalMove; }
  QWidget* Dxd() { return Game().DXD; }

  // The rack place (state 1) of each slot, -1 for any other state.
  std::array<int, kRackSize> RackPlaces() {
    std::array<int, kRackSize> places{};
    for (int i = 0; i < kRackSize; ++i) {
      places[i] = Move().Slots[i].State == kSlotInRack ? Move().Slots[i].X : -1;
    }
    return places;
  }

  void Lay(int slot, int x, int y) {
    Move().Slots[slot] = {kSlotOnBoard, std::uint8_t(x), std::uint8_t(y)};
    Game().RedrawBoard();
  }

  QColor FramePixel(QPoint point) { return Game().DXD->Frame().pixelColor(point); }

  int seat = 1;
};

TEST_F(TileDragTest, TheRackRowMakesRoomOnEitherSide) {
  DragTile(Dxd(), RackCentre(0), RackHalf(4, true));
  EXPECT_EQ(RackPlaces(), (std::array{4, 0, 1, 2, 3, 5, 6}));
  EXPECT_FALSE(Game().Drag().InProgress);

  ResetMoveRecord(Move(), program.Session.Game, seat);
  DragTile(Dxd(), RackCentre(6), RackHalf(2, false));
  EXPECT_EQ(RackPlaces(), (std::array{0, 1, 3, 4, 5, 6, 2}));
}

TEST_F(TileDragTest, ATileTakenBackFromTheBoardPushesTowardsTheNearestFreePlace) {
  Lay(2, 7, 7);
  Lay(5, 8, 7);
  DragTile(Dxd(), FieldCentre(7, 7), RackHalf(3, false));
  EXPECT_EQ(RackPlaces(), (std::array{0, 1, 3, 2, 4, -1, 6}));
}

TEST_F(TileDragTest, LayingMovingAndTakingBackOnTheBoard) {
  DragTile(Dxd(), RackCentre(0), FieldCentre(7, 7));
  EXPECT_EQ(Move().Slots[0], (TMoveSlot{kSlotOnBoard, 7, 7}));
  DragTile(Dxd(), FieldCentre(7, 7), FieldCentre(8, 7));
  EXPECT_EQ(Move().Slots[0], (TMoveSlot{kSlotOnBoard, 8, 7}));
  DragTile(Dxd(), FieldCentre(8, 7), ExchangeCentre(3));
  EXPECT_EQ(Move().Slots[0], (TMoveSlot{kSlotExchange, 3, 7}));
  EXPECT_EQ(Game().InfoState->text(), "Wymiana 1 litery");
  DragTile(Dxd(), ExchangeCentre(3), ExchangeCentre(6));
  EXPECT_EQ(Move().Slots[0].State, kSlotExchange);
  EXPECT_EQ(Move().Slots[0].X, 6);
  DragTile(Dxd(), ExchangeCentre(6), FieldCentre(2, 2));
  EXPECT_EQ(Move().Slots[0], (TMoveSlot{kSlotOnBoard, 2, 2}));
  DragTile(Dxd(), FieldCentre(2, 2), RackCentre(0));
  EXPECT_EQ(RackPlaces(), (std::array{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(TileDragTest, TheExchangeRowBothWays) {
  DragTile(Dxd(), RackCentre(1), ExchangeCentre(2));
  DragTile(Dxd(), RackCentre(4), ExchangeCentre(2));  // the marked tile makes room
  EXPECT_EQ(Move().Slots[1].State, kSlotExchange);
  EXPECT_EQ(Move().Slots[4].State, kSlotExchange);
  EXPECT_EQ(Move().Slots[4].X, 2);
  EXPECT_NE(Move().Slots[1].X, 2);
  EXPECT_EQ(Game().InfoState->text(), "Wymiana 2 liter");
  DragTile(Dxd(), ExchangeCentre(2), RackCentre(4));
  EXPECT_EQ(Move().Slots[4], (TMoveSlot{kSlotInRack, 4, Move().Slots[4].Y}));
  EXPECT_EQ(Game().InfoState->text(), "Wymiana 1 litery");
}

TEST_F(TileDragTest, DropsThatNoRuleAllowsLeaveTheTileWhereTheDragLeftIt) {
  Lay(0, 7, 7);
  program.Session.Game.Letters[FieldIndex(3, 3)] = 5;
  program.Session.Game.FieldKinds[FieldIndex(3, 3)] = kFieldLetterTile;
  const TMoveRecord before = Move();
  DragTile(Dxd(), RackCentre(1), FieldCentre(7, 7));  // a tile of this move
  DragTile(Dxd(), RackCentre(1), FieldCentre(3, 3));  // a tile of an earlier move
  DragTile(Dxd(), FieldCentre(7, 7), FieldCentre(7, 7));  // its own field
  EXPECT_EQ(Move(), before);

  // Released over the side panel and outside the window: the tile keeps the place
  // its last movement over the surface gave it.
  const QPoint sidePanel = Dxd()->mapFrom(&Game(), Game().PanelV->geometry().center());
  DragTile(Dxd(), RackCentre(1), RackHalf(5, true), Qt::LeftButton, sidePanel);
  EXPECT_EQ(RackPlaces(), (std::array{-1, 5, 1, 2, 3, 4, 6}));
  DragTile(Dxd(), FieldCentre(7, 7), FieldCentre(9, 9), Qt::LeftButton, QPoint(-300, -300));
  EXPECT_EQ(Move().Slots[0], (TMoveSlot{kSlotOnBoard, 7, 7}));
  EXPECT_FALSE(Game().Drag().InProgress);
}

TEST_F(TileDragTest, TheRightButtonDragsLikeTheLeft) {
  DragTile(Dxd(), RackCentre(3), FieldCentre(7, 7), Qt::RightButton);
  EXPECT_EQ(Move().Slots[3], (TMoveSlot{kSlotOnBoard, 7, 7}));
}

// The other seat has the turn and is played elsewhere (here: by the computer): the
// rack may be rearranged, nothing laid or marked, and no frame shows over the board.
TEST_F(TileDragTest, DuringTheComputersTurnATileGoesBackToTheRackRow) {
  program.Session.Store.Settings.PlayerController[seat % 2] = kControllerComputer;
  program.Session.Game.CurrentSeat = static_cast<std::uint8_t>(seat % 2 + 1);
  ASSERT_FALSE(IsLocalSeat(program.Session.Store.Settings, program.Session.Seats, program.Session.Game.CurrentSeat));
  const QRect field = FieldRect(kUnscaledCellSize, 7, 7);

  QTest::mousePress(Dxd(), Qt::LeftButton, {}, RackCentre(0));
  QTest::mouseMove(Dxd(), RackHalf(2, true) - test::kGrab);
  const QPoint pointer = field.topLeft() + QPoint(28, 28) - test::kGrab;
  QTest::mouseMove(Dxd(), pointer);
  EXPECT_NE(FramePixel(field.topLeft() + QPoint(1, 1)), QColor(Qt::blue));
  QTest::mouseRelease(Dxd(), Qt::LeftButton, {}, pointer);
  EXPECT_EQ(RackPlaces(), (std::array{2, 0, 1, 3, 4, 5, 6}));
  DragTile(Dxd(), RackCentre(3), ExchangeCentre(0));
  EXPECT_EQ(Move().Slots[3].State, kSlotInRack);
  EXPECT_EQ(Game().InfoState->text(), "-");
}

TEST_F(TileDragTest, TheTargetFieldIsFramedOnOwnTurn) {
  // The tile follows the pointer low and right in the field, so the frame shows.
  const QRect field = FieldRect(kUnscaledCellSize, 7, 7);
  const QPoint pointer = field.topLeft() + QPoint(28, 28) - test::kGrab;
  QTest::mousePress(Dxd(), Qt::LeftButton, {}, RackCentre(0));
  QTest::mouseMove(Dxd(), pointer);
  EXPECT_TRUE(Game().Drag().InProgress);
  EXPECT_EQ(FramePixel(field.topLeft() + QPoint(1, 1)), QColor(Qt::blue));
  QTest::mouseRelease(Dxd(), Qt::LeftButton, {}, pointer);
  EXPECT_EQ(Move().Slots[0], (TMoveSlot{kSlotOnBoard, 7, 7}));
}

TEST_F(TileDragTest, PressesAreIgnoredWhileTheGameCannotBePlayedHere) {
  const std::vector<std::pair<const char*, std::function<void(TGameState&)>>> cases = {
      {"paused", [](TGameState& g) { g.Paused = true; }},
      {"waiting for the host", [](TGameState& g) { g.WaitingForHost = true; }},
      {"game over", [](TGameState& g) { g.GameOver = true; }},
      {"observer", [](TGameState& g) { g.Observer = true; }},
      {"game clock spent",
       [](TGameState& g) {
         g.GameLimit = 300;
         g.Player(g.LocalMove.Seat).GameClock = 0;
       }},
  };
  const TGameState start = program.Session.Game;
  for (const auto& [name, arrange] : cases) {
    program.Session.Game = start;
    arrange(program.Session.Game);
    DragTile(Dxd(), RackCentre(0), FieldCentre(7, 7));
    EXPECT_EQ(program.Session.Game.LocalMove, start.LocalMove) << name;
  }
  program.Session.Game = start;
  // A second press while a drag runs picks up nothing else.
  QTest::mousePress(Dxd(), Qt::LeftButton, {}, RackCentre(0));
  QTest::mousePress(Dxd(), Qt::RightButton, {}, RackCentre(5));
  EXPECT_EQ(Game().Drag().Slot, 0);
  QTest::mouseRelease(Dxd(), Qt::RightButton, {}, RackCentre(5));
  EXPECT_TRUE(Game().Drag().InProgress);  // the left button is still held
  QTest::mouseMove(Dxd(), FieldCentre(7, 7) - test::kGrab);
  QTest::mouseRelease(Dxd(), Qt::LeftButton, {}, FieldCentre(7, 7) - test::kGrab);
  EXPECT_EQ(Move().Slots[0], (TMoveSlot{kSlotOnBoard, 7, 7}));
}

TEST_F(TileDragTest, EscapeTakesEveryTileBackAndKeepsTheRackOrder) {
  DragTile(Dxd(), RackCentre(6), RackHalf(0, false));  // 6 first, the others one right
  DragTile(Dxd(), RackCentre(2), FieldCentre(7, 7));   // the tile of slot 1
  DragTile(Dxd(), RackCentre(6), ExchangeCentre(0));   // the tile of slot 5
  QTest::keyClick(&Game(), Qt::Key_Escape);
  EXPECT_EQ(RackPlaces(), (std::array{1, 2, 3, 4, 5, 6, 0}));
}

// Enter stands for OK once tiles are laid or marked (a pass takes the button itself).
TEST_F(TileDragTest, EnterPressesOkForAMoveWithTilesUnlessTheChatLineHasTheFocus) {
  const auto lines = program.Session.Record.Lines.size();
  Game().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Game()));
  DragTile(Dxd(), RackCentre(0), ExchangeCentre(0));
  ASSERT_EQ(Move().Slots[0].State, kSlotExchange);
  Game().MessageText->setFocus();
  ASSERT_TRUE(Game().MessageText->hasFocus());
  QTest::keyClick(Game().MessageText, Qt::Key_Return);
  EXPECT_EQ(program.Session.Record.Lines.size(), lines);
  QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(1, 1));
  ASSERT_TRUE(Dxd()->hasFocus());
  QTest::keyClick(Dxd(), Qt::Key_Return);
  EXPECT_EQ(program.Session.Record.Lines.size(), lines + 1);  // the exchange
  EXPECT_NE(program.Session.Game.CurrentSeat, seat);
  DragTile(Dxd(), RackCentre(0), ExchangeCentre(0));
  Game().Bt_Pause->setFocus();  // where the focus goes when OK is disabled
  QTest::keyClick(Game().Bt_Pause, Qt::Key_Return);
  EXPECT_EQ(program.Session.Record.Lines.size(), lines + 2);
  EXPECT_FALSE(program.Session.Game.Paused);
}

TEST_F(TileDragTest, TabReachesOkPauseOptionsAndExit) {
  QWidget* widget = Game().Bt_EndTurn;
  std::vector<QWidget*> chain;
  for (int i = 0; i < 3; ++i) {
    do {
      widget = widget->nextInFocusChain();
    } while (!(widget->focusPolicy() & Qt::TabFocus));
    chain.push_back(widget);
  }
  EXPECT_EQ(chain, (std::vector<QWidget*>{Game().Bt_Pause, Game().Bt_Options, Game().Bt_Exit}));
}

}  // namespace
}  // namespace kem
