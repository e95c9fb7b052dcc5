// The game window's "Pomoc" page in a game of two humans at this computer: hints that
// lay their tiles, the word check, the unseen tiles, and the hints in the results.
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <numeric>

#include "ai/master_player.h"
#include "program_fixture.h"
#include "rules/move_evaluation.h"
#include "rules/move_text.h"
#include "screen/board_geometry.h"
#include "screen/row_fields.h"
#include "screen/game_help_panel.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

class GameHelpTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    WriteFile("slowa-win.txt", test::kSmallDictionary);
    Start();
    ChooseSeats({2, 2, 0, 0});
    program.Session.StartNewGame(7);
    ASSERT_TRUE(windows.Game->isVisible());
    windows.Game->Views->SetActiveTab(2);
    // k o t a s e n: a rack the small word list makes words of.
    program.Session.Game.Player(program.Session.Game.CurrentSeat).Rack = {14, 20, 26, 1, 24, 7, 18};
    ResetMoveRecord(program.Session.Game.LocalMove, program.Session.Game, program.Session.Game.CurrentSeat);
    windows.Game->UncoverRack();  // two seats of people: the player on turn shows the rack
  }

  TGameHelpPanel& Help() { return *windows.Game->Help; }

  // The "Pomoc" page in sight at `size`, with the hints asked for.
  void ShowHints(QSize size) {
    windows.Game->resize(size);
    windows.Game->Views->SetActiveTab(3);
    QTest::mouseClick(Help().Bt_Hint, Qt::LeftButton);
    Help().HelpList->doItemsLayout();
  }

  void ClickRow(int row) {
    QListWidget& list = *Help().HelpList;
    const QRect place = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
  }

  void AskWord(const char* utf8) {
    Help().WordText->setText(QString::fromUtf8(utf8));
    QTest::keyClick(Help().WordText, Qt::Key_Return);
  }

  int Sum(const std::array<int, kLetterCount + 1>& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }
};

// The clicked hint's tiles, and only they, lie on the board: the move check reads
// the row's words from the board, the state line shows its score, and OK plays it.
TEST_F(GameHelpTest, AClickedHintLaysExactlyItsTiles) {
  ASSERT_TRUE(Help().Bt_Hint->isEnabled());
  QTest::mouseClick(Help().Bt_Hint, Qt::LeftButton);
  const int rows = Help().HelpList->count();
  ASSERT_GE(rows, 3);
  EXPECT_LE(rows, 10);
  EXPECT_EQ(Help().InfoHints->text(), QString::fromUtf8("Użyte: 1"));
  QTest::mouseClick(Help().Bt_Hint, Qt::LeftButton);
  EXPECT_EQ(Help().InfoHints->text(), QString::fromUtf8("Użyte: 1"));  // once a turn

  for (const int row : {rows - 1, 0}) {
    ClickRow(row);
    // " 12 (9,5) 8h kot/ok": the score, the value, then the record line without the score.
    const QStringList parts = Help().HelpList->item(row)->text().trimmed().remove(QRegularExpression(" \\(.*\\)")).split(' ');
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(windows.Game->InfoState->text(), "Punkty: " + parts[0]);
    TGameState judged = program.Session.Game;
    const TMoveValue value = EvaluateMove(judged, program.Session.Game.LocalMove, *program.Session.Words);
    EXPECT_TRUE(value.Valid);
    EXPECT_EQ(UiText(judged.MoveText), " " + parts[1] + " " + parts[2] + "," + parts[0]);
    // The value: the score and what the rack keeps, as level 6 judges it.
    const QString text = Help().HelpList->item(row)->text();
    const int open = text.indexOf('(');
    const double shown = text.mid(open + 1, text.indexOf(')') - open - 1).replace(',', '.').toDouble();
    const TRack& rack = program.Session.Game.Player(program.Session.Game.CurrentSeat).Rack;
    TTileCounts kept{};
    for (int i = 0; i < kRackSize; ++i) {
      if (rack[i] <= kLetterCount && program.Session.Game.LocalMove.Slots[i].State == kSlotInRack) ++kept[rack[i]];
    }
    ASSERT_GT(program.Session.Game.BagCount, 0);
    EXPECT_NEAR(shown, parts[0].toInt() + LeaveValue(LearnedLeaves(), kept), 0.051) << text.toStdString();
  }
  const int seat = program.Session.Game.CurrentSeat;
  const int score = Help().HelpList->item(0)->text().trimmed().split(' ')[0].toInt();
  QTest::mouseClick(windows.Game->Bt_EndTurn, Qt::LeftButton);
  EXPECT_EQ(program.Session.Game.Player(seat).Score, score);
  EXPECT_NE(program.Session.Game.CurrentSeat, seat);
  EXPECT_EQ(Help().HelpList->count(), 0);  // the next player's turn: the hints are gone
  EXPECT_EQ(Help().InfoHints->text(), QString::fromUtf8("Użyte: 0"));
}

TEST_F(GameHelpTest, TheWordCheckAnswersAWordAndLettersWithBlanks) {
  AskWord("kot");
  EXPECT_EQ(Help().InfoWord->text(), QString::fromUtf8("Jest w słowniku"));
  AskWord("KTO");
  EXPECT_EQ(Help().InfoWord->text(), QString::fromUtf8("Nie ma w słowniku"));
  AskWord("ko?");
  QStringList words;
  for (int i = 0; i < Help().HelpList->count(); ++i) words << Help().HelpList->item(i)->text();
  EXPECT_EQ(words, (QStringList{"kos", "kot", "oko", "sok", "on", "to"}));
  EXPECT_EQ(Help().InfoWord->text(), QString::fromUtf8("Słów: 6"));
  ClickRow(0);  // a word is no move
  EXPECT_EQ(program.Session.Game.LocalMove.Slots[0].State, kSlotInRack);
  AskWord("k1");
  EXPECT_EQ(Help().InfoWord->text(), QString::fromUtf8("Tylko litery i ? (mydło)"));
}

// 100 tiles less the board and the own rack, after every move; the next player's
// rack only once it is shown.
TEST_F(GameHelpTest, UnseenTilesAddUpAfterEveryMove) {
  EXPECT_EQ(Sum(Help().UnseenTiles->Counts()), 100 - 7);
  QTest::mouseClick(Help().Bt_Hint, Qt::LeftButton);
  ClickRow(0);
  QTest::mouseClick(windows.Game->Bt_EndTurn, Qt::LeftButton);
  int onBoard = 0;
  for (const std::uint8_t letter : program.Session.Game.Letters) onBoard += letter != 0;
  ASSERT_GT(onBoard, 1);
  int onRack = 0;
  for (const std::uint8_t tile : program.Session.Game.Player(program.Session.Game.CurrentSeat).Rack) onRack += tile != kNoTile;
  EXPECT_EQ(Sum(Help().UnseenTiles->Counts()), 100 - onBoard);  // under the cover
  windows.Game->UncoverRack();
  EXPECT_EQ(Sum(Help().UnseenTiles->Counts()), 100 - onBoard - onRack);
  EXPECT_TRUE(Help().InfoUnseen->text().contains(QString::number(100 - onBoard - onRack)));
}

// The results name every seat's hints when any were used; a network game has none.
TEST_F(GameHelpTest, HintsShowInTheResultsAndAreOffInANetworkGame) {
  windows.End->FormShow();
  EXPECT_TRUE(windows.End->InfoHints->isHidden());
  QTest::mouseClick(Help().Bt_Hint, Qt::LeftButton);
  const bool first = program.Session.Game.CurrentSeat == 1;
  windows.End->FormShow();
  EXPECT_FALSE(windows.End->InfoHints->isHidden());
  EXPECT_EQ(windows.End->InfoHints->text(),
            QString("Podpowiedzi: Gracz (Gracz 1) - %1, Gracz (Gracz 2) - %2").arg(first ? 1 : 0).arg(first ? 0 : 1));
  program.Session.Role = NetRole::Host;
  Help().Refresh();
  EXPECT_FALSE(Help().Bt_Hint->isEnabled());
  program.Session.Role = NetRole::None;
}

// At the natural size the ten hints stand whole in the list, none scrolled away or cut.
TEST_F(GameHelpTest, TenHintsShowWholeAtTheNaturalSize) {
  ShowHints({766, 536});
  const QListWidget& list = *Help().HelpList;
  ASSERT_EQ(list.count(), 10);
  const QRect inSight = list.viewport()->rect();
  for (int row = 0; row < list.count(); ++row) {
    const QRect place = list.visualItemRect(list.item(row));
    EXPECT_TRUE(inSight.contains(place)) << row;
    EXPECT_GE(place.height(), list.fontMetrics().height()) << row;
    EXPECT_LE(list.fontMetrics().horizontalAdvance(list.item(row)->text()), place.width()) << row;
  }
  EXPECT_FALSE(Help().Scroll->verticalScrollBar()->isVisible());
}

// The hint under the pointer frames its word's fields on the board, the ones its
// click lays among them; off the list the marks go.
TEST_F(GameHelpTest, TheHintUnderThePointerIsMarkedOnTheBoard) {
  ShowHints({766, 536});
  QListWidget& list = *Help().HelpList;
  ASSERT_GE(list.count(), 3);
  for (const int row : {list.count() - 1, 0}) {
    QTest::mouseMove(list.viewport(), list.visualItemRect(list.item(row)).center());
    const std::vector<int> marked = windows.Game->Screen().MarkedFields;
    const QString word = list.item(row)->text().trimmed().split(' ')[3].split('/')[0];
    EXPECT_EQ(static_cast<int>(marked.size()), word.size()) << row;
    ClickRow(row);
    const TMoveRecord& move = program.Session.Game.LocalMove;
    int laid = 0;
    for (const TMoveSlot& slot : move.Slots) {
      if (slot.State != kSlotOnBoard) continue;
      ++laid;
      EXPECT_NE(std::find(marked.begin(), marked.end(), FieldIndex(slot.X, slot.Y)), marked.end()) << row;
    }
    EXPECT_GT(laid, 0);
  }
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(list.viewport(), &leave);
  EXPECT_TRUE(windows.Game->Screen().MarkedFields.empty());
}

// Letters typed while the list has the focus (after a click on a hint) are typed on
// the board at its cursor, as with the board focused.
TEST_F(GameHelpTest, ALetterTypedWithTheHintListFocusedLandsOnTheBoard) {
  ShowHints({766, 536});
  const int cell = windows.Game->Screen().CellSize;
  QTest::mouseClick(windows.Game->DXD, Qt::LeftButton, {}, FieldRect(cell, 7, 7).center());
  ASSERT_TRUE(windows.Game->Screen().Cursor.Shown);
  Help().HelpList->setFocus();
  QTest::keyClick(Help().HelpList, 'k');
  const TGameState& game = program.Session.Game;
  int onField = -1;
  for (int slot = 0; slot < kRackSize; ++slot) {
    const TMoveSlot& place = game.LocalMove.Slots[slot];
    if (place.State == kSlotOnBoard && place.X == 7 && place.Y == 7) onField = slot;
  }
  ASSERT_GE(onField, 0);
  EXPECT_EQ(game.Player(game.LocalMove.Seat).Rack[onField], LetterCode('k'));
  QTest::keyClick(Help().HelpList, Qt::Key_Backspace);
  EXPECT_NE(game.LocalMove.Slots[onField].State, kSlotOnBoard);
}

// From the smallest window to a large one the page's controls stand apart and their
// texts whole (a page too low scrolls), the list keeps five rows, and the unseen
// tiles grow with the window.
TEST_F(GameHelpTest, ThePageStandsApartFromTheSmallestWindowToALargeOne) {
  int tile = 0;
  for (const QSize size : {QSize(560, 400), QSize(766, 536), QSize(1024, 768), QSize(1600, 1100)}) {
    ShowHints(size);
    TGameHelpPanel& help = Help();
    const std::vector<QWidget*> parts = {help.Bt_Hint, help.InfoHints, help.HelpList, help.WordCheck,
                                         help.InfoUnseen, help.UnseenTiles};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(help.Page->rect().contains(parts[i]->geometry())) << size.width() << " part " << i;
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry())) << size.width() << " " << i << "/" << j;
      }
    }
    for (const QWidget* text : std::initializer_list<const QWidget*>{help.Bt_Hint, help.InfoUnseen, help.InfoHints}) {
      const QString caption = text == help.Bt_Hint ? help.Bt_Hint->text() : static_cast<const QLabel*>(text)->text();
      EXPECT_LE(text->fontMetrics().horizontalAdvance(caption), text->width()) << size.width();
      EXPECT_GE(text->height(), text->fontMetrics().height()) << size.width();
    }
    EXPECT_GE(help.HelpList->height(), 5 * help.HelpList->fontMetrics().height()) << size.width();
    const int now = TUnseenTilesView::TileSize(help.UnseenTiles->width());
    EXPECT_GE(now, tile) << size.width();
    EXPECT_EQ(help.UnseenTiles->height(), 3 * now);
    tile = now;
  }
  EXPECT_GE(tile, 2 * 24);  // twice the natural size's
}

}  // namespace
}  // namespace kem
