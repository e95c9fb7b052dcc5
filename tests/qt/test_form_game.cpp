// The game window during a game of two humans at this computer: state line, player
// panels and clocks, pause, the layout of the side panel, exit questions, the record.
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QSettings>

#include "program_fixture.h"
#include "rules/game_clock.h"
#include "rules/turn_support.h"
#include "screen/board_geometry.h"
#include "screen/board_marks.h"
#include "screen/form_rules.h"
#include "screen/move_history_view.h"
#include "screen/rack_cover.h"
#include "session/user_options.h"
#include "tile_mouse.h"
#include "widgets/ui_text.h"
#include "widgets/window_places.h"

namespace kem {
namespace {

using test::RackCentre;

// Plays a real game of two seats at this computer and checks what the game window makes of it.
// SetUp starts the game through the menu; the tests then change the session's state or use the
// window's controls, and read labels, geometry, pixels, the record or the menu. A change made
// directly in the state shows after a redraw or refresh call, so those calls must follow it. Both
// seats carry the name "Gracz", and who begins is read from the state, not assumed. The later
// tests cover window places, saving, the moves table, the rack cover and the end after an error.
class FormGameTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    WriteFile("slowa-win.txt", test::kSmallDictionary);
    Start();
    // Two seats with the same name and two empty ones. The seats and times have to be chosen
    // before the game starts, and RefreshMenu runs after them so that the choices are taken over.
    ChooseSeats({2, 2, 0, 0});
    windows.Menu->Opt_TimeForGame->setCurrentIndex(0);  // 5 min
    windows.Menu->Opt_TimeForMove->setCurrentIndex(1);  // 1.0 min
    windows.Menu->RefreshMenu();
    program.Session.StartNewGame(7);
    ASSERT_TRUE(Game().isVisible());
  }

  // Puts the first count tiles of the rack up for exchange by writing the move's slots directly.
  // Nothing is redrawn here, so a test that looks at the window has to call RedrawBoard itself.
  void Mark(int count) {
    for (int i = 0; i < count; ++i) program.Session.Game.LocalMove.Slots[i] = {kSlotExchange, std::uint8_t(i), 0};
  }

  TFormGame& Game() { return *windows.Game; }
};

TEST_F(FormGameTest, StartShowsTheWindowInsteadOfTheMenu) {
  EXPECT_FALSE(windows.Menu->isVisible());
  EXPECT_EQ(Game().InfoGame->text(), "Gracz");
  EXPECT_EQ(Game().Bt_Exit->text(), QString::fromUtf8("Zakończ"));
  EXPECT_TRUE(Game().Bt_Pause->isEnabled());
  // The limit for a move in seconds: the 1.0 minute chosen in SetUp.
  EXPECT_EQ(Game().TimeProgress->MaxValue(), 60);
  EXPECT_TRUE(program.Session.GameTimerRunning());
  // The record begins with a line for each seat, and both are called "Gracz".
  EXPECT_EQ(Game().GameInfo->document()->blockCount(), 2);
  EXPECT_EQ(Game().GameInfo->document()->firstBlock().text(), ": Gracz");
}

TEST_F(FormGameTest, StateLineFollowsTheLocalMove) {
  struct Case {
    std::function<void(TGameState&)> arrange;
    const char* text;
    bool ok;
  };
  // The text says what ending the turn would do, or why it cannot be done. An untouched rack is a
  // pass and is allowed. Two marked tiles are refused when no exchanges are left, or when the bag
  // has 6 tiles, one fewer than the 7 required. The noun changes with the number: "1 litery", "3
  // liter".
  const Case cases[] = {
      {[](TGameState&) {}, "Pas", true},
      {[this](TGameState&) { Mark(1); }, "Wymiana 1 litery", true},
      {[this](TGameState&) { Mark(3); }, "Wymiana 3 liter", true},
      {[this](TGameState& g) { Mark(2); g.Player(g.CurrentSeat).ExchangesLeft = 0; },
       "Można wymieniać tylko 3 razy", false},
      {[this](TGameState& g) { Mark(2); g.BagCount = 6; }, "Zostało mniej niż 7 liter", false},
      {[](TGameState& g) { g.WaitingForHost = true; }, "Oczekiwanie na odpowiedź z serwera", false},
      {[](TGameState& g) { g.GameOver = true; }, "Gra zakończona", false},
      {[](TGameState& g) { g.Observer = true; }, "-", false},
  };
  // Each case begins from this copy, so that slots, flags or a small bag from one do not leak into
  // the next.
  const TGameState start = program.Session.Game;
  for (const Case& c : cases) {
    program.Session.Game = start;
    ResetMoveRecord(program.Session.Game.LocalMove, program.Session.Game, program.Session.Game.CurrentSeat);
    c.arrange(program.Session.Game);
    // The state was changed behind the window's back, so the text and the button are brought up to
    // date by this call.
    Game().RedrawBoard();
    EXPECT_EQ(Game().InfoState->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(Game().Bt_EndTurn->isEnabled(), c.ok) << c.text;
  }
}

TEST_F(FormGameTest, EnterSubmitsOnlyAMoveWithTilesAndNeverAPass) {
  const int seat = program.Session.Game.CurrentSeat;
  const std::size_t lines = program.Session.Record.Lines.size();
  ASSERT_TRUE(Game().Bt_EndTurn->isEnabled());  // a pass is allowed, by the button
  // A focused button could take Enter as a click: on the button that ends the turn it would pass,
  // on the exit button it would ask to leave. So the keys are tried with the focus on each of
  // these widgets, and neither the record, the seat nor the questions may change.
  for (QWidget* focus : std::initializer_list<QWidget*>{&Game(), Game().Bt_Exit, Game().Bt_EndTurn,
                                                        Game().Bt_Pause, Game().DXD}) {
    QTest::keyClick(focus, Qt::Key_Return);
    QTest::keyClick(focus, Qt::Key_Enter);
  }
  EXPECT_EQ(program.Session.Record.Lines.size(), lines);
  EXPECT_EQ(program.Session.Game.CurrentSeat, seat);
  EXPECT_TRUE(asked.empty());

  // Tiles marked for exchange count as a move with tiles, so now the same key submits, even with
  // the focus on the exit button.
  Mark(2);
  Game().RedrawBoard();
  QTest::keyClick(Game().Bt_Exit, Qt::Key_Return);
  ASSERT_EQ(program.Session.Record.Lines.size(), lines + 1);
  EXPECT_EQ(program.Session.Record.Lines.back(), ": wymiana 2 liter");
  EXPECT_NE(program.Session.Game.CurrentSeat, seat);
}

TEST_F(FormGameTest, PanelsShowPointsAndClocksAndTheTickCountsDown) {
  const int current = program.Session.Game.CurrentSeat;
  // The window shows two players; the one who is not on turn is the other of seats 1 and 2.
  const int other = current == 1 ? 2 : 1;
  const TPlayerPanelView& now = Game().PanelPlayer[current - 1];
  const TPlayerPanelView& waiting = Game().PanelPlayer[other - 1];
  EXPECT_EQ(now.InfoName->text(), "Gracz");
  EXPECT_TRUE(now.InfoName->font().bold());
  EXPECT_FALSE(waiting.InfoName->font().bold());
  EXPECT_EQ(now.InfoPktV->text(), "0");
  // The first clock is for the whole game, the second for the move. The waiting player has no move
  // clock, and just the blanks before it remain.
  EXPECT_EQ(now.InfoTimeV->text(), "0:05:00  1:00");
  EXPECT_EQ(waiting.InfoTimeV->text(), "0:05:00  ");
  EXPECT_EQ(Game().PanelPlayer[2].InfoName->text(), "Brak");

  TGameContext ctx = program.Session.Context();
  // One tick is called by hand, so the test need not wait a second. It takes one second from both
  // clocks of the player on turn and moves the bar from 0 to 1 of 60.
  GameTick(ctx, true);
  EXPECT_EQ(now.InfoTimeV->text(), "0:04:59  0:59");
  EXPECT_EQ(Game().TimeProgress->Progress(), 1);
  EXPECT_TRUE(Game().TimeProgress->isVisible());
}

TEST_F(FormGameTest, ALongNameIsCutInItsPanelAndShownWholeAsATooltip) {
  const std::string longName(64, 'W');
  program.Session.Store.PlayerNames[0].Set(longName);
  Game().UpdatePlayerPanels();
  // Both seats take their name from entry 0, so one change has to reach both panels.
  for (int seat = 0; seat < 2; ++seat) {
    const QLabel& name = *Game().PanelPlayer[seat].InfoName;
    EXPECT_TRUE(name.text().endsWith(QChar(0x2026))) << name.text().toStdString();
    // Measured in the label's own font, so the ellipsis is known to be visible and not cut off
    // itself.
    EXPECT_LE(name.fontMetrics().horizontalAdvance(name.text()), name.width());
    EXPECT_EQ(name.toolTip(), QString::fromStdString(longName) + QString(" (Gracz %1)").arg(seat + 1));
  }
  program.Session.Store.PlayerNames[0].Set("Gracz");
  Game().UpdatePlayerPanels();
  EXPECT_EQ(Game().PanelPlayer[0].InfoName->text(), "Gracz");
  // The tip tells the seats of one name apart, as the results do.
  EXPECT_EQ(Game().PanelPlayer[0].InfoName->toolTip(), "Gracz (Gracz 1)");
  EXPECT_EQ(Game().PanelPlayer[1].Panel->toolTip(), "Gracz (Gracz 2)");
}

TEST_F(FormGameTest, PauseStopsTheClockAndShowsOnlyTheBackground) {
  QTest::mouseClick(Game().Bt_Pause, Qt::LeftButton);
  EXPECT_EQ(Game().Bt_Pause->text(), "Kontynuacja");
  EXPECT_FALSE(program.Session.GameTimerRunning());
  EXPECT_EQ(Game().InfoState->text(), "Pauza");
  EXPECT_EQ(Game().Messages->document()->lastBlock().text(), "Gra wstrzymana");
  const QImage frame = Game().DXD->Frame();
  // The middle of the picture would show the board. While the game is paused it has the plain
  // background colour, so nobody can study the position with the clock stopped.
  EXPECT_EQ(frame.pixelColor(frame.width() / 2, frame.height() / 2),
            WindowsColor(program.Session.Store.Settings.ColorBack));
  QTest::mouseClick(Game().Bt_Pause, Qt::LeftButton);
  EXPECT_EQ(Game().Bt_Pause->text(), "Pauza");
  EXPECT_TRUE(program.Session.GameTimerRunning());
  EXPECT_EQ(Game().Messages->document()->lastBlock().text(), "Gra wznowiona");
}

// Chat from another player while "Przebieg" is shown marks "Informacje" until that
// tab is shown; the chat line is under the record too, and works there.
TEST_F(FormGameTest, ChatMarksTheLogTabAndTheChatLineServesEveryPage) {
  TFlatTabControl& views = *Game().Views;
  QLineEdit& chat = *Game().MessageText;
  // The place of the chat line on the log page. It is compared again after the line has moved to
  // another page and back.
  const QRect logPlace = chat.geometry();
  Game().StateChanged({TSessionChange::ChatLine});  // the log is shown: nothing to mark
  EXPECT_FALSE(views.TabMarked(TFormGame::kMessagesTab));

  views.SetActiveTab(TFormGame::kRecordTab);
  EXPECT_TRUE(chat.isVisible());
  // There is one chat field, and it changes its parent with the tab. Text typed on one page is
  // therefore not lost on the other.
  EXPECT_EQ(chat.parentWidget(), Game().PanelGameInfo);
  EXPECT_EQ(chat.geometry(), logPlace);  // the same place on both pages
  EXPECT_EQ(Game().Bt_SaveGameInfo->geometry().bottom() + 3, chat.y());
  // The record gives up the height of the chat line while that is on its page, and gets it back
  // when the line returns to the log, as checked further down.
  EXPECT_EQ(Game().GameInfo->height(),
            Game().PanelGameInfo->height() - chat.height() - Game().Bt_SaveGameInfo->height() - 2);
  Game().StateChanged({TSessionChange::ChatLine});
  EXPECT_TRUE(views.TabMarked(TFormGame::kMessagesTab));
  EXPECT_FALSE(views.TabMarked(TFormGame::kRecordTab));

  chat.setFocus();
  QTest::keyClicks(&chat, "hej");
  QTest::keyClick(&chat, Qt::Key_Return);
  EXPECT_EQ(Game().Messages->document()->lastBlock().text(), "hej");
  EXPECT_TRUE(chat.text().isEmpty());

  // Leaving for the moves table must not clear the mark: the log has still not been seen.
  views.SetActiveTab(2);
  EXPECT_TRUE(views.TabMarked(TFormGame::kMessagesTab));
  views.SetActiveTab(TFormGame::kMessagesTab);
  EXPECT_FALSE(views.TabMarked(TFormGame::kMessagesTab));
  EXPECT_EQ(chat.parentWidget(), Game().PanelMessages);
  EXPECT_EQ(chat.geometry(), logPlace);
  EXPECT_EQ(Game().GameInfo->height(),
            Game().PanelGameInfo->height() - Game().Bt_SaveGameInfo->height() - 2);

  views.SetActiveTab(TFormGame::kRecordTab);
  // With the window hidden a mark would be out of date by the time it is seen, so the chat line
  // must leave the tab unmarked.
  Game().hide();  // the menu shows the chat itself
  Game().StateChanged({TSessionChange::ChatLine});
  EXPECT_FALSE(views.TabMarked(TFormGame::kMessagesTab));
}

TEST_F(FormGameTest, SidePanelFollowsTheWindowHeightAndTheTab) {
  // The width stays at 766, so the side panel keeps its designed scale, and the change of height
  // has to be taken up by the pages below the options button.
  for (int height : {536, 700, 420}) {
    Game().resize(766, height);
    // What is left of the panel below the options button, less a gap of 4. The page is that height
    // without the row of tabs, and within a page the text takes what its buttons or chat line
    // leave.
    const int views = Game().PanelV->height() - Game().Bt_Options->y() - Game().Bt_Options->height() - 4;
    EXPECT_EQ(Game().PanelV->height(), height);
    EXPECT_EQ(Game().Views->height(), views);
    const int page = views - Game().Views->TabHeight();
    EXPECT_EQ(Game().PanelGameInfo->height(), page);
    EXPECT_EQ(Game().PanelMessages->height(), page);
    EXPECT_EQ(Game().GameInfo->height(), page - Game().Bt_SaveGameInfo->height() - 2);
    EXPECT_EQ(Game().Bt_SaveGameInfo->y(), Game().GameInfo->height());
    EXPECT_EQ(Game().Messages->height(), page - Game().MessageText->height());
    EXPECT_EQ(Game().MessageText->y(), Game().Messages->height());
  }
  EXPECT_EQ(Game().Views->ActiveTab(), 1);
  EXPECT_TRUE(Game().PanelMessages->isVisible());
  EXPECT_FALSE(Game().PanelGameInfo->isVisible());
  Game().Views->SetActiveTab(0);
  EXPECT_TRUE(Game().PanelGameInfo->isVisible());
  EXPECT_FALSE(Game().PanelMessages->isVisible());

  // The window is still 420 high from the last round, less than the natural height, so the cell
  // must have shrunk to fit the view.
  EXPECT_EQ(Game().Screen().CellSize, ScaledCellSize(Game().ScrollBoxDXD->viewport()->size()));
  Game().resize(766, 536);
  EXPECT_EQ(Game().Screen().CellSize, 32);
  // With this setting the drawing surface fills the whole view instead of having just the size of
  // the board. It is set before the resize, which is when the new size is worked out.
  program.Session.Store.Settings.Scale = true;
  Game().resize(1000, 800);
  EXPECT_EQ(Game().DXD->size(), Game().ScrollBoxDXD->viewport()->size());
  EXPECT_EQ(Game().Screen().CellSize, ScaledCellSize(Game().DXD->size()));
  EXPECT_GT(Game().Screen().CellSize, 32);
}

// At the natural size everything stands where it was designed; twice as big, the
// side panel, its fonts and the board are twice as big; smaller than the minimum the
// window does not go.
TEST_F(FormGameTest, TheLayoutGrowsInStepWithTheWindow) {
  struct Case {
    QSize window;
    int panelWidth;
    QRect ok;
    int okFont;
    int cell;
  };
  // The second window is twice the first in both directions, so the panel goes from 278 to 556,
  // the button from 270 by 49 to 540 by 98 and its font from 12 to 24. The cell reaches 62 and not
  // 64, because the rulers take their room first.
  const Case cases[] = {
      {{766, 536}, 278, {4, 216, 270, 49}, 12, 32},
      {{1532, 1072}, 556, {8, 432, 540, 98}, 24, 62},  // 64 less the rulers' room
  };
  for (const Case& c : cases) {
    Game().resize(c.window);
    // The panel stands against the right edge over the full height: in the wide window it starts
    // at 1532 - 556 = 976.
    EXPECT_EQ(Game().PanelV->geometry(), QRect(c.window.width() - c.panelWidth, 0, c.panelWidth, c.window.height()));
    EXPECT_EQ(Game().Bt_EndTurn->geometry(), c.ok);
    EXPECT_EQ(Game().Bt_EndTurn->font().pixelSize(), c.okFont);
    EXPECT_EQ(Game().Screen().CellSize, c.cell);
    EXPECT_EQ(Game().DXD->size(), BoardSurfaceSize(c.cell));
    // The board stands in the middle of what the side panel leaves.
    const QRect area = Game().ScrollBoxDXD->viewport()->rect();
    EXPECT_LE(std::abs(Game().DXD->geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(Game().DXD->geometry().center().y() - area.center().y()), 1);
    // The pages have a margin of 4 on both sides, which grows with the panel. The division gives 1
    // or 2, so the widths are 278 - 8 = 270 and 556 - 16 = 540.
    EXPECT_EQ(Game().Views->width(), c.panelWidth - 2 * (c.panelWidth / 278) * 4);
    // The coordinates stand beside the board's fields when there is room for them.
    const bool rulers = c.window != QSize(766, 536);
    EXPECT_EQ(Game().ScrollBoxDXD->RulerTop->isVisible(), rulers);
    EXPECT_EQ(Game().ScrollBoxDXD->RulerLeft->isVisible(), rulers);
    if (rulers) {
      // A ruler's labels start at the first field, not at the edge of the surface, so the
      // surface's margin is added to its position. The rulers are compared just when shown.
      EXPECT_EQ(Game().ScrollBoxDXD->RulerTop->First(), Game().DXD->x() + kSurfaceMargin);
      EXPECT_EQ(Game().ScrollBoxDXD->RulerLeft->First(), Game().DXD->y() + kSurfaceMargin);
      EXPECT_EQ(Game().ScrollBoxDXD->RulerTop->Cell(), c.cell);
    }
  }
  // The window still has the doubled size from the last round, so these fonts are the doubled
  // ones.
  EXPECT_EQ(Game().PanelPlayer[0].InfoName->font().pixelSize(), 22);
  EXPECT_EQ(Game().GameInfo->font().pixelSize(), 24);
  EXPECT_EQ(Game().minimumSize(), QSize(560, 400));
}

// The window's size and place go to a file of our own, never into kem.dat.
TEST_F(FormGameTest, TheWindowsPlaceIsKeptInAFileOfOurOwn) {
  // The size is one that needs no fitting, so that it comes back from the file exactly as it was.
  Game().setGeometry(50, 40, 700, 500);  // inside the test screen, above the minimum
  const QSize size = Game().size();
  answerYes = true;
  Game().Bt_ExitClick();
  ASSERT_FALSE(Game().isVisible());
  const std::filesystem::path file = TWindowPlaces(program.Session.Folders.Config).File();
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  // A fresh widget stands in for the window of the next start. A second TWindowPlaces object reads
  // the place, so it comes from the file and not from memory.
  QWidget other;
  ASSERT_TRUE(TWindowPlaces(program.Session.Folders.Config).Restore("gra", other));
  EXPECT_EQ(other.size(), size);
  EXPECT_FALSE(TWindowPlaces().Restore("gra", other));  // no folder: nothing kept
  Shutdown(program, windows);
  // Checked after the shutdown, when kem.dat has been written. Its length is exact, so anything
  // added to it would show.
  EXPECT_EQ(QFileInfo(folder.filePath("kem.dat")).size(), 618);
}

// A kept place larger than the screen, or off it, is fitted to the screen's available
// area; one that cannot be read changes nothing.
TEST_F(FormGameTest, AKeptPlaceIsFittedToTheScreen) {
  const TWindowPlaces places(program.Session.Folders.Config);
  const QRect area = Game().screen()->availableGeometry();
  struct TCase {
    QRect Kept;
  };
  // The first is too large for the screen, the second fits but lies off it to the right and above,
  // and the third is too wide and lies off to the left and below.
  for (const TCase c : {TCase{{0, 0, 99999, 99999}}, TCase{{30000, -30000, 700, 500}},
                        TCase{{-5000, 20000, 99999, 450}}}) {
    QWidget big;
    big.setGeometry(c.Kept);
    ASSERT_TRUE(places.Remember("gra", big));
    QWidget other;
    other.setMinimumSize(560, 400);
    ASSERT_TRUE(places.Restore("gra", other)) << c.Kept.x();
    // The limit is the larger of the screen and the minimum size: on a screen narrower than 560
    // the window would keep its minimum rather than be squeezed further.
    EXPECT_LE(other.width(), std::max(area.width(), 560)) << c.Kept.x();
    EXPECT_LE(other.height(), std::max(area.height(), 400)) << c.Kept.x();
    EXPECT_TRUE(area.intersects(other.frameGeometry())) << c.Kept.x();
    // The top left corner has to be on the screen, so that the window can be reached and moved.
    EXPECT_GE(other.x(), area.left()) << c.Kept.x();
    EXPECT_GE(other.y(), area.top()) << c.Kept.x();
  }
  {
    // The block matters: the settings object writes its changes out when it is destroyed, which
    // must happen before Restore reads the same file.
    QSettings file(QString::fromStdString(places.File().string()), QSettings::IniFormat);
    file.setValue("gra/geometry", QByteArray("\x01\xD9\xD0\xCB nonsense"));
  }
  QWidget other;
  other.setGeometry(10, 20, 600, 450);
  // A value that is no window geometry has to be turned down as a whole, leaving the widget where
  // it was.
  EXPECT_FALSE(places.Restore("gra", other));
  EXPECT_EQ(other.geometry(), QRect(10, 20, 600, 450));
}

TEST_F(FormGameTest, ExitAsksAndNoKeepsTheGame) {
  answerYes = false;
  QTest::mouseClick(Game().Bt_Exit, Qt::LeftButton);
  // Closing the window goes through the same question, hence two entries. Both are answered with
  // no, so the game goes on with its clock running.
  Game().close();  // the window's close button asks the same
  ASSERT_EQ(asked.size(), 2u);
  for (const test::TAskedQuestion& question : asked) {
    EXPECT_EQ(question.Caption, QString::fromUtf8("Zakończ"));
    EXPECT_EQ(question.Text, QString::fromUtf8("Czy na pewno chcesz zakończyć?"));
  }
  EXPECT_TRUE(Game().isVisible());
  EXPECT_TRUE(program.Session.GameTimerRunning());

  answerYes = true;
  QTest::mouseClick(Game().Bt_Exit, Qt::LeftButton);
  EXPECT_FALSE(Game().isVisible());
  EXPECT_FALSE(program.Session.GameTimerRunning());
  EXPECT_TRUE(windows.Menu->isVisible());
  EXPECT_EQ(windows.Menu->Messages->document()->lastBlock().text(), QString::fromUtf8("*Gra zakończona*"));
}

TEST_F(FormGameTest, AfterTheEndExitAsksNothing) {
  // A finished game has nothing to lose, so the flag alone has to switch the question off.
  program.Session.Game.GameOver = true;
  QTest::mouseClick(Game().Bt_Exit, Qt::LeftButton);
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(Game().isVisible());
}

TEST_F(FormGameTest, RecordIsSavedWithLineEndsAndAFailedSaveLetsTheGameGoOn) {
  const QString path = folder.filePath("przebieg.txt");
  ASSERT_TRUE(Game().SaveGameInfo(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The bytes are compared as they lie on the disk, because reading in text mode would hide the
  // carriage returns.
  EXPECT_EQ(bytes, ": Gracz\r\n: Gracz\r\n");

  // The folder in this path does not exist, so the file cannot be opened. The failure is told once
  // and returned as false, and the game and its clock are left alone.
  EXPECT_FALSE(Game().SaveGameInfo(folder.filePath("brak/przebieg.txt")));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].contains(QString::fromUtf8("Nie udało się zapisać")));
  EXPECT_TRUE(Game().isVisible());
  EXPECT_TRUE(program.Session.GameTimerRunning());
}

// The third tab shows the record as a table of moves; a blank's letter stands out.
TEST_F(FormGameTest, TheMovesTableFollowsTheRecordAndTheRecordSavesInUtf8Too) {
  TGameContext ctx = program.Session.Context();
  // A move's line begins with a space, then has the field, the word and the points; other events
  // begin with a colon. A capital letter in the word marks a tile that was a blank.
  AppendRecordLine(ctx, " 8h ko\xAF,7");  // the last letter from a blank: ż
  AppendRecordLine(ctx, ": pas");
  AppendRecordLine(ctx, " j8 kot,5");
  const TMoveHistoryView& table = *Game().History;
  // The head's lines with the players' names are in the record but make no rows.
  ASSERT_EQ(table.rowCount(), 3);
  EXPECT_EQ(table.item(0, TMoveHistoryView::colNumber)->text(), "1");
  // Both seats are called "Gracz": each row names its seat, the one that moved first at the top.
  const int first = program.Session.Record.FirstSeat;
  EXPECT_EQ(table.item(0, TMoveHistoryView::colPlayer)->text(), QString("Gracz\n(Gracz %1)").arg(first));
  // The seats are 1 and 2, so 3 - first is the other one.
  EXPECT_EQ(table.item(1, TMoveHistoryView::colPlayer)->text(), QString("Gracz\n(Gracz %1)").arg(3 - first));
  EXPECT_EQ(table.item(2, TMoveHistoryView::colPlayer)->text(), table.item(0, TMoveHistoryView::colPlayer)->text());
  EXPECT_EQ(table.item(2, TMoveHistoryView::colPoints)->text(), "5");
  // The first and third rows belong to one player: 7 + 5 = 12. The pass between them leaves the
  // other player's total at 0.
  EXPECT_EQ(table.item(2, TMoveHistoryView::colTotal)->text(), "12");  // the first player again
  EXPECT_EQ(table.item(1, TMoveHistoryView::colTotal)->text(), "0");
  const auto* words = qobject_cast<const QLabel*>(table.cellWidget(0, TMoveHistoryView::colWords));
  ASSERT_NE(words, nullptr);
  // The table turns the blank's capital back into a small letter and marks it with colour and
  // underline. The label shows rich text, so anything else from the record has to be escaped, as
  // checked next.
  EXPECT_EQ(words->text(), QString::fromUtf8("8h ko<u><span style=\"color:#c00000\">ż</span></u>"));
  EXPECT_EQ(HistoryWordsHtml("a<b"), "a&lt;b");  // record text is never markup

  EXPECT_FALSE(table.isVisible());
  Game().Views->SetActiveTab(2);
  EXPECT_TRUE(table.isVisible());
  EXPECT_FALSE(Game().PanelGameInfo->isVisible());
  EXPECT_FALSE(Game().PanelMessages->isVisible());
  EXPECT_EQ(table.height(), Game().PanelGameInfo->height());

  const QString path = folder.filePath("utf8.txt");
  ASSERT_TRUE(Game().SaveGameInfo(path, true));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The saved record keeps the capital for the blank, unlike the table, since the plain text has
  // no other way to show it.
  EXPECT_EQ(file.readAll(), QString::fromUtf8(": Gracz\r\n: Gracz\r\n 8h koŻ,7\r\n: pas\r\n j8 kot,5\r\n").toUtf8());
}

// A row of "Ruchy" under the pointer frames its word's fields on the board; a pass
// frames none, and off the table the marks go.
TEST_F(FormGameTest, TheMoveUnderThePointerInTheMovesTableIsMarkedOnTheBoard) {
  TGameContext ctx = program.Session.Context();
  AppendRecordLine(ctx, " 8h kot,5");
  AppendRecordLine(ctx, ": pas");
  AppendRecordLine(ctx, " j8 kOta/ok,9");
  Game().Views->SetActiveTab(2);
  TMoveHistoryView& table = *Game().History;
  ASSERT_EQ(table.rowCount(), 3);
  const struct {
    int row;
    std::vector<int> fields;
  } cases[] = {
      {0, {FieldIndex(7, 7), FieldIndex(8, 7), FieldIndex(9, 7)}},
      {1, {}},
      {2, {FieldIndex(9, 7), FieldIndex(9, 8), FieldIndex(9, 9), FieldIndex(9, 10)}},
  };
  for (const auto& c : cases) {
    // Over the words, where the cell's label lies.
    QTest::mouseMove(table.viewport(), table.visualRect(table.model()->index(c.row, TMoveHistoryView::colWords)).center());
    EXPECT_EQ(Game().Screen().MarkedFields, c.fields) << c.row;
  }
  // The event is sent by hand, so the test does not depend on where the pointer of the test
  // machine really goes.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(table.viewport(), &leave);
  EXPECT_TRUE(Game().Screen().MarkedFields.empty());
}

// The field under the pointer is named beside it, at the natural size (no rulers) too.
TEST_F(FormGameTest, TheFieldUnderThePointerIsNamed) {
  Game().resize(766, 536);
  ASSERT_FALSE(Game().ScrollBoxDXD->RulerTop->isVisible());
  const int cell = Game().Screen().CellSize;
  // Column 0 and row 3, counted from 0, are named "4a": the row from 1 first, then the column's
  // letter.
  QTest::mouseMove(Game().DXD, FieldRect(cell, 0, 3).center());
  EXPECT_EQ(FieldNameAt(cell, Game().Screen().Pointer), "4a");
  const QRect name = FieldNameBox(cell, Game().Screen().Pointer);
  // The pixel lies just inside the left edge of the name's box, where the box's own colour is
  // expected and not a letter.
  EXPECT_EQ(Game().DXD->Frame().pixelColor(name.left() + 1, name.center().y()), QColor(255, 255, 225));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(Game().DXD, &leave);
  EXPECT_EQ(FieldNameAt(cell, Game().Screen().Pointer), QString());
}

// Two people at this computer: each turn begins with the rack covered until its
// player asks to see it; the option lives in our own file.
TEST_F(FormGameTest, TheRackIsCoveredBetweenTwoPeoplesTurns) {
  RestartWithTwoPeople();
  ASSERT_TRUE(Game().isVisible());
  // Three pixels inside the corner, away from the edge of the cover, so the colour read is that of
  // its surface.
  const QPoint inside = RackCoverRect(32).topLeft() + QPoint(3, 3);
  const QColor coverColour(70, 70, 78);

  // Two rounds, so that each person's turn starts covered once, and the check after the loop sees
  // the first person's turn again.
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    ASSERT_TRUE(Game().RackCoverUp());
    EXPECT_EQ(Game().DXD->Frame().pixelColor(inside), coverColour);
    // The press falls where the first tile lies under the cover. It has to lift the cover, and the
    // tile's place must then show something other than the cover's colour.
    QTest::mousePress(Game().DXD, Qt::LeftButton, {}, RackCentre(0));  // on the cover: it opens
    QTest::mouseRelease(Game().DXD, Qt::LeftButton, {}, RackCentre(0));
    EXPECT_FALSE(Game().RackCoverUp());
    EXPECT_NE(Game().DXD->Frame().pixelColor(inside), coverColour);
    Mark(1);
    Game().Bt_EndTurnClick();  // an exchange: the other person's turn
  }
  EXPECT_EQ(program.Session.Record.Lines.back(), ": wymiana 1 litery");
  EXPECT_TRUE(Game().RackCoverUp());  // the first person's turn again

  // The cover is up at this moment, so turning the option off has to uncover the rack at once and
  // not from the next turn.
  windows.Options->FormShow();
  windows.Options->Opt_RackCover->setChecked(false);
  windows.Options->Bt_OKClick();
  EXPECT_FALSE(Game().RackCoverUp());
  EXPECT_FALSE(LoadUserOptions(program.Session.Folders.Config).RackCover);
  EXPECT_TRUE(std::filesystem::exists(program.Session.Folders.Config / "opcje.ini"));
}

TEST_F(FormGameTest, F1OpensTheRulesInPolish) {
  // Shortcuts work in the active window, so the test waits for that before pressing F1; otherwise
  // the key could go nowhere.
  Game().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Game()));
  QTest::keyClick(&Game(), Qt::Key_F1);
  ASSERT_TRUE(windows.Rules->isVisible());
  EXPECT_EQ(windows.Rules->windowTitle(), "Zasady gry");
  const QString text = windows.Rules->Text->toPlainText();
  // A few phrases, one for a rule, are looked for in the plain text, so the check does not depend
  // on how the page is formatted.
  for (const char* rule : {"czerwony", "potraja literę tylko wtedy", "środkowe pole", "50 punktów",
                           "tylko 3 razy w grze", "traci kolejkę", "wartość płytek pozostałych",
                           "Czas na ruch", "Czas na grę"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(rule))) << rule;
  }
  windows.Rules->close();
}

TEST_F(FormGameTest, AnUnexpectedErrorStopsTheGameSavesAndEnds) {
  // The handler is called directly with a message in place of a real error. It has to show that
  // message, take the game window away, end the program once and still save kem.dat.
  windows.Menu->UnexpectedError("awaria");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], "awaria");
  EXPECT_FALSE(Game().isVisible());
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(QFile::exists(folder.filePath("kem.dat")));
}

}  // namespace
}  // namespace kem
