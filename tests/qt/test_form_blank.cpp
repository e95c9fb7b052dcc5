// The blank-letter dialog in games played with the mouse: a person's word with a
// blank named by a click and the computer's answer, the order in which two blanks are
// asked for, a cancel forgetting both letters, the blink, the hover frame and the clock.
#include <QApplication>
#include <QCursor>

#include "program_fixture.h"
#include "rules/game_clock.h"
#include "tile_mouse.h"

namespace kem {
namespace {

using test::DragTile;
using test::FieldCentre;
using test::RackCentre;

constexpr std::uint8_t kK = 14;  // letter codes
constexpr std::uint8_t kO = 20;
constexpr std::uint8_t kT = 26;

class FormBlankTest : public test::ProgramFixture {
 protected:
  // A game of seat 1 (a person) against seat 2 (`second`) with seat 1 on turn and the
  // given rack.
  void StartWithRack(int second, const TRack& rack) {
    WriteFile("slowa-win.txt", test::kSmallDictionary);
    Start();
    program.Session.Options.RackCover = false;  // with two people the cover would hide the tiles
    // 2 seats a person and 1 a computer; 0 leaves the seat empty.
    ChooseSeats({2, second, 0, 0});
    answerYes = true;
    // Deals with one seed after another until seat 1 begins. The visibility check forces at least
    // one deal, since CurrentSeat may be 1 before any game runs, and a game that began with the
    // other seat is stopped before the next deal.
    for (std::uint32_t seed = 1; program.Session.Game.CurrentSeat != 1 || !Game().isVisible(); ++seed) {
      if (Game().isVisible()) program.Session.StopGameWithNotice();
      program.Session.StartNewGame(seed);
    }
    // The dealt rack is overwritten, so the move record must be reset for the new tiles and the
    // board redrawn before one is dragged.
    program.Session.Game.Player(1).Rack = rack;
    ResetMoveRecord(program.Session.Game.LocalMove, program.Session.Game, 1);
    Game().RedrawBoard();
  }

  // The grid cell of a letter, at its centre on the dialog's surface.
  static QPoint LetterCell(int letter) {
    // The letters stand eight to a row in cells of 32 pixels, and the codes start at 1. For kO,
    // 20: 19 % 8 = 3 and 19 / 8 = 2, which gives the point (112, 80).
    return QPoint((letter - 1) % 8 * 32 + 16, (letter - 1) / 8 * 32 + 16);
  }

  TFormGame& Game() { return *windows.Game; }
  TFormBlank& Blank() { return *windows.Blank; }
  TMoveRecord& Move() { return program.Session.Game.LocalMove; }
};

TEST_F(FormBlankTest, APersonLaysAWordWithABlankAndTheComputerAnswers) {
  StartWithRack(1, {kK, kBlank, kT, 1, 1, 1, 1});
  DragTile(Game().DXD, RackCentre(0), FieldCentre(6, 7));
  DragTile(Game().DXD, RackCentre(1), FieldCentre(7, 7));
  DragTile(Game().DXD, RackCentre(2), FieldCentre(8, 7));
  ASSERT_TRUE(Game().Bt_EndTurn->isEnabled());
  EXPECT_EQ(Game().InfoState->text(), "Punkty: 4");  // k 2 + blank 0 + t 2, no premium
  // Ending the turn does not submit the move yet: the blank has no letter, so the dialog opens and
  // the game window is disabled until it closes.
  QTest::mouseClick(Game().Bt_EndTurn, Qt::LeftButton);
  ASSERT_TRUE(Blank().isVisible());
  EXPECT_FALSE(Game().isEnabled());
  // Slots count from 0 like the rack places, so this is the blank dragged from RackCentre(1).
  EXPECT_EQ(Blank().Slot(), 1);

  QTest::mouseClick(Blank().DXD, Qt::LeftButton, {}, LetterCell(kO));
  EXPECT_FALSE(Blank().isVisible());
  EXPECT_TRUE(Game().isEnabled());
  // Naming the blank submits the move, and the blank still counts 0: 2 + 0 + 2.
  EXPECT_EQ(program.Session.Game.Player(1).Score, 4);
  EXPECT_EQ(program.Session.Game.Letters[FieldIndex(7, 7)], kO);
  // The field holds the chosen letter's code, while its kind still tells that a blank lies there.
  EXPECT_EQ(program.Session.Game.FieldKinds[FieldIndex(7, 7)], kFieldBlankTile);
  // Counted after the person's own move, so the next line to appear is the computer's.
  const std::size_t lines = program.Session.Record.Lines.size();
  ASSERT_TRUE(WaitFor([&] { return program.Session.Record.Lines.size() > lines; }));
  // The line alone is not enough to go on: the turn must be back and the search over before the
  // count and the button are final.
  ASSERT_TRUE(WaitFor([&] { return program.Session.Game.CurrentSeat == 1 && !program.Session.ComputerRunning(); }));
  EXPECT_EQ(program.Session.Record.Lines.size(), lines + 1);
  EXPECT_EQ(Game().InfoState->text(), "Pas");  // the person's turn again
}

TEST_F(FormBlankTest, TwoBlanksAreAskedUpperFirstThenLeftAndACancelForgetsBoth) {
  struct Case {
    const char* name;
    QPoint kField, firstField, secondField;  // the blank of slot 1 goes to firstField
    int firstAsked;
  };
  // In both rows the blank of slot 2 lies above or to the left of that of slot 1, so asking in the
  // order of the rack would give 1 and fail.
  const Case cases[] = {
      {"one column", {7, 7}, {7, 8}, {7, 6}, 2},
      {"one row", {7, 7}, {8, 7}, {6, 7}, 2},
  };
  StartWithRack(2, {kK, kBlank, kBlank, 1, 1, 1, 1});
  // The copy includes the local move, so restoring it in each round takes back the tiles laid as
  // well as the board.
  const TGameState start = program.Session.Game;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program.Session.Game = start;
    Game().RedrawBoard();
    DragTile(Game().DXD, RackCentre(0), FieldCentre(c.kField.x(), c.kField.y()));
    DragTile(Game().DXD, RackCentre(1), FieldCentre(c.firstField.x(), c.firstField.y()));
    DragTile(Game().DXD, RackCentre(2), FieldCentre(c.secondField.x(), c.secondField.y()));
    QTest::mouseClick(Game().Bt_EndTurn, Qt::LeftButton);
    ASSERT_TRUE(Blank().isVisible());
    EXPECT_EQ(Blank().Slot(), c.firstAsked);
    QTest::mouseClick(Blank().DXD, Qt::LeftButton, {}, LetterCell(kO));
    ASSERT_TRUE(Blank().isVisible());  // at once for the other blank
    // The blanks are in slots 1 and 2, so 3 minus one of them is the other: 3 - 2 = 1.
    EXPECT_EQ(Blank().Slot(), 3 - c.firstAsked);
    EXPECT_EQ(Move().BlankLetters[c.firstAsked], kO);

    QTest::mouseClick(Blank().Bt_Cancel, Qt::LeftButton);
    EXPECT_FALSE(Blank().isVisible());
    EXPECT_TRUE(Game().isEnabled());
    // The letter already given to the first blank is cleared too, though the cancel came while the
    // second was asked for. The tiles themselves stay on the board.
    EXPECT_EQ(Move().BlankLetters, (std::array<std::uint8_t, kRackSize>{}));
    EXPECT_EQ(Move().Slots[1].State, kSlotOnBoard);
    EXPECT_EQ(program.Session.Game.CurrentSeat, 1);  // nothing submitted
    QTest::mouseClick(Game().Bt_EndTurn, Qt::LeftButton);
    // Asking starts over with the first blank, which shows that no letter was kept.
    EXPECT_EQ(Blank().Slot(), c.firstAsked);
    Blank().Bt_CancelClick();
  }
}

TEST_F(FormBlankTest, AfterTheDialogClosesEnterReachesTheGameWindowWithoutAClick) {
  StartWithRack(2, {kK, kBlank, kT, 1, 1, 1, 1});
  Game().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Game()));
  DragTile(Game().DXD, RackCentre(0), FieldCentre(6, 7));
  DragTile(Game().DXD, RackCentre(1), FieldCentre(7, 7));
  DragTile(Game().DXD, RackCentre(2), FieldCentre(8, 7));
  QTest::mouseClick(Game().Bt_EndTurn, Qt::LeftButton);
  ASSERT_TRUE(Blank().isVisible());
  QTest::mouseClick(Blank().Bt_Cancel, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Game()));
  // The key goes to whatever widget really has the focus. Sent straight to the button, it would
  // pass even if the focus had been lost with the dialog.
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->window(), &Game());
  QTest::keyClick(focus, Qt::Key_Return);
  EXPECT_TRUE(Blank().isVisible());  // Enter submitted again: the blank is asked for
  Blank().Bt_CancelClick();
}

TEST_F(FormBlankTest, TheAskedBlankBlinksAndThePointerIsFramedOnlyWhenItsCellChanges) {
  StartWithRack(2, {kK, kBlank, kT, 1, 1, 1, 1});
  DragTile(Game().DXD, RackCentre(0), FieldCentre(6, 7));
  DragTile(Game().DXD, RackCentre(1), FieldCentre(7, 7));
  DragTile(Game().DXD, RackCentre(2), FieldCentre(8, 7));
  // Parks the real pointer away from the letters, so the frame does not depend on where an earlier
  // test left it.
  QCursor::setPos(0, 0);
  QTest::mouseClick(Game().Bt_EndTurn, Qt::LeftButton);
  ASSERT_TRUE(Blank().isVisible());
  EXPECT_TRUE(Game().Screen().BlankBlink);  // shown first
  EXPECT_TRUE(Game().TimerNewWords->isActive());
  // Waiting for off and then on again shows that the blank really blinks and does not just change
  // once.
  ASSERT_TRUE(WaitFor([this] { return !Game().Screen().BlankBlink; }));
  ASSERT_TRUE(WaitFor([this] { return Game().Screen().BlankBlink; }));

  QCursor::setPos(Blank().DXD->mapToGlobal(QPoint(40, 70)));
  // The cell is kept as its top left corner: (40, 70) lies in column 1 and row 2, so (32, 64).
  ASSERT_TRUE(WaitFor([this] { return Blank().LastCell() == QPoint(32, 64); }));
  const int draws = Blank().DXD->Draws();
  QCursor::setPos(Blank().DXD->mapToGlobal(QPoint(60, 90)));  // the same cell
  // The handler is called directly, so the draw count is compared across exactly one check of the
  // pointer. (60, 90) is still column 1, row 2, and nothing is drawn.
  Blank().TimerTimer();
  EXPECT_EQ(Blank().DXD->Draws(), draws);
  QCursor::setPos(Blank().DXD->mapToGlobal(QPoint(300, 10)));
  Blank().TimerTimer();
  // The grid is 8 * 32 = 256 pixels wide, so x = 300 is off it. That counts as a change of cell
  // and costs one draw, which takes the frame away.
  EXPECT_EQ(Blank().LastCell(), QPoint(-1, -1));
  EXPECT_EQ(Blank().DXD->Draws(), draws + 1);

  QTest::mouseClick(Blank().Bt_Cancel, Qt::LeftButton);
  // Both timers run only while a blank is asked for.
  EXPECT_FALSE(Blank().Timer->isActive());
  EXPECT_FALSE(Game().TimerNewWords->isActive());
}

TEST_F(FormBlankTest, TheClockClosesTheDialogAndSubmitsWithoutLetters) {
  StartWithRack(2, {kK, kBlank, kBlank, 1, 1, 1, 1});
  DragTile(Game().DXD, RackCentre(0), FieldCentre(7, 7));
  DragTile(Game().DXD, RackCentre(1), FieldCentre(7, 8));
  DragTile(Game().DXD, RackCentre(2), FieldCentre(7, 6));
  QTest::mouseClick(Game().Bt_EndTurn, Qt::LeftButton);
  QTest::mouseClick(Blank().DXD, Qt::LeftButton, {}, LetterCell(kO));
  // One blank has its letter and the dialog is still open for the other, so the clock strikes with
  // the move half named.
  ASSERT_TRUE(Blank().isVisible());
  const std::size_t lines = program.Session.Record.Lines.size();
  program.Session.Game.MoveLimit = 30;
  // With a limit set and the seat's clock at 0, the single tick below ends the move and no real
  // time is waited for.
  program.Session.Game.Player(1).MoveClock = 0;
  TGameContext ctx = program.Session.Context();
  GameTick(ctx, true);
  EXPECT_FALSE(Blank().isVisible());
  EXPECT_EQ(program.Session.Record.Lines.size(), lines + 1);
  // The move goes in as one line that scores nothing, even with one blank named, and the turn
  // passes on.
  EXPECT_EQ(program.Session.Game.Player(1).Score, 0);
  EXPECT_EQ(program.Session.Game.CurrentSeat, 2);
}

}  // namespace
}  // namespace kem
