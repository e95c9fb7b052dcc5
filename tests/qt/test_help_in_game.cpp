// Help while a game runs: the hints leave out what the computer never lays while
// "Nie układaj wulgaryzmów" is on, and Ctrl+F checks a word in the game window too.
#include <QListWidget>

#include "program_fixture.h"
#include "screen/form_word_check.h"
#include "screen/game_help_panel.h"
#include "text/alphabet.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

class HelpInGameTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    WriteFile("slowa-win.txt", "kot\r\nser\r\nzesra\xE6\r\n");
    Start();
    ChooseSeats({2, 2, 0, 0});
    program.Session.StartNewGame(7);
    ASSERT_TRUE(windows.Game->isVisible());
    TGameState& game = program.Session.Game;
    TRack& rack = game.Player(game.CurrentSeat).Rack;
    const char letters[] = "zesra\xE6k";
    for (int i = 0; i < kRackSize; ++i) rack[i] = LetterCode(static_cast<unsigned char>(letters[i]));
    ResetMoveRecord(game.LocalMove, game, game.CurrentSeat);
    windows.Game->UncoverRack();
  }

  TGameHelpPanel& Help() { return *windows.Game->Help; }

  QStringList HintRows() {
    QTest::mouseClick(Help().Bt_Hint, Qt::LeftButton);
    QStringList rows;
    for (int i = 0; i < Help().HelpList->count(); ++i) rows << Help().HelpList->item(i)->text();
    return rows;
  }
};

TEST_F(HelpInGameTest, HintsHonourTheOptionAgainstVulgarWords) {
  for (const bool refused : {true, false}) {
    program.Session.Store.Settings.DisabledWords = refused;
    const QStringList rows = HintRows();
    ASSERT_FALSE(rows.isEmpty()) << refused;
    EXPECT_EQ(rows.filter(QString::fromUtf8("zesrać")).isEmpty(), refused) << rows.join('|').toStdString();
  }
  program.Session.Store.Settings.DisabledWords = true;
  EXPECT_FALSE(HintRows().filter("ser").isEmpty());  // the other words are still offered
}

TEST_F(HelpInGameTest, CtrlFChecksAWordWithTheGamesWords) {
  const auto words = program.Session.Words;
  windows.Game->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(windows.Game.get()));
  QTest::keyClick(windows.Game.get(), Qt::Key_F, Qt::ControlModifier);
  auto* dialog = windows.Menu->findChild<TFormWordCheck*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(program.Session.Words, words);  // the game goes on with its own list
  dialog->WordCheck->WordText->setText("ser");
  QTest::keyClick(dialog->WordCheck->WordText, Qt::Key_Return);
  EXPECT_EQ(dialog->WordCheck->InfoWord->text(), QString::fromUtf8("Jest w słowniku"));
  EXPECT_TRUE(windows.Game->isVisible());
}

}  // namespace
}  // namespace kem
