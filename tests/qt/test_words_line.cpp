// The words of the move before OK, and why a refused move was refused, where the
// player is looking: beside the state text and on the game record tab.
#include "program_fixture.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

class WordsLineTest : public test::ProgramFixture {
 protected:
  void SetUp() override { StartTwoPlayerGame(); }

  // Lays `letters` (ASCII) from the centre to the right, from rack slots 0...
  void Lay(const std::string& letters) {
    TGameState& game = program.Session.Game;
    TRack& rack = game.Player(game.CurrentSeat).Rack;
    ResetMoveRecord(game.LocalMove, game, game.CurrentSeat);
    for (std::size_t i = 0; i < letters.size(); ++i) {
      rack[i] = LetterCode(static_cast<unsigned char>(letters[i]));
      game.LocalMove.Slots[i] = {kSlotOnBoard, static_cast<std::uint8_t>(7 + i), 7};
    }
    Game().RedrawBoard();
  }

  QStringList RecordLines() const { return Game().GameInfo->toPlainText().split('\n'); }

  TFormGame& Game() const { return *windows.Game; }
};

TEST_F(WordsLineTest, TheMoveShowsItsWordsAndAnUnknownOneBeforeOk) {
  const struct {
    const char* letters;
    const char* words;
    bool pass;
  } cases[] = {
      {"kot", "kot", false},
      {"kt", "nieznane: kt", true},
      {"k", "", false},  // no valid placement, no words
  };
  for (const auto& c : cases) {
    Lay(c.letters);
    EXPECT_EQ(Game().InfoWords->text(), QString::fromUtf8(c.words)) << c.letters;
    EXPECT_EQ(Game().Bt_EndTurn->toolTip().contains("OK zamieni ten ruch w pas"), c.pass) << c.letters;
    EXPECT_EQ(Game().Bt_EndTurn->palette().color(QPalette::ButtonText) == QColor(192, 0, 0), c.pass) << c.letters;
  }
  // Beside the state text, which keeps its own place and text.
  Lay("kt");
  EXPECT_TRUE(Game().Bt_EndTurn->isEnabled());
  EXPECT_EQ(Game().InfoState->text(), "Punkty: 4");
  EXPECT_EQ(Game().InfoState->geometry(), QRect(12, 194, 260, 17));
  EXPECT_GT(Game().InfoWords->x(), Game().InfoState->x() + 40);
  EXPECT_LE(Game().InfoWords->geometry().right(), 272);
}

// The record tab shows what it saves, the record's own lines; the reason is beside
// the state text and among the messages.
TEST_F(WordsLineTest, AfterOkTheReasonIsBesideTheStateTextAndInTheMessagesNotInTheRecord) {
  Lay("kt");
  Game().Bt_EndTurnClick();
  const QString reason = QString::fromUtf8("W słowniku nie ma słowa: kt");
  EXPECT_EQ(RecordLines(), QStringList({": Gracz", ": Gracz", ": pas"}));
  EXPECT_EQ(Game().InfoWords->text(), reason);
  EXPECT_TRUE(Game().Messages->toPlainText().contains(QString::fromUtf8("W słowniku nie ma słowa:")));
  ASSERT_TRUE(Game().SaveGameInfo(folder.filePath("przebieg.txt")));
  QFile file(folder.filePath("przebieg.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(file.readAll()).split("\r\n", Qt::SkipEmptyParts), RecordLines());

  // The next move of a player here ends the note; laying tiles shows words instead.
  Lay("kot");
  EXPECT_EQ(Game().InfoWords->text(), "kot");
  Game().Bt_EndTurnClick();
  EXPECT_EQ(RecordLines().back(), " 8h kot,5");
  EXPECT_EQ(Game().InfoWords->text(), "");
}

TEST_F(WordsLineTest, ARefusalOfASeatNotPlayedHereShowsNothing) {
  Game().StateChanged({TSessionChange::MoveRefused, "W s\xB3owniku nie ma s\xB3owa: \r\nkt", 3});
  Lay("");
  EXPECT_EQ(Game().InfoWords->text(), "");
  Game().StateChanged({TSessionChange::RecordLine, ": pas"});
  EXPECT_EQ(RecordLines().back(), ": pas");
}

}  // namespace
}  // namespace kem
