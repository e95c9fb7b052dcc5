// Playing from the keyboard during a game of two people at this computer: the typing
// cursor and its direction, letters laid at it (skipping taken fields, blanks, Polish
// letters), Backspace and Escape, the exchange row, the rack's keys, pause and options.
#include "program_fixture.h"
#include "screen/cursor_arrow.h"
#include "screen/form_rules.h"
#include "screen/game_keys.h"
#include "screen/tile_drag.h"
#include "text/alphabet.h"
#include "text/cp1250.h"
#include "tile_mouse.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

using test::FieldCentre;

// A tile as the test names it: a letter, or '?' for a blank.
std::uint8_t Tile(char32_t c) {
  if (c == U'?') return kBlank;
  unsigned char byte = 0;
  return UnicodeToCp1250(c, byte) ? LetterCode(byte) : kNoTile;
}

class GameKeysTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    WriteFile("slowa-win.txt", test::kSmallDictionary);
    Start();
    program.Session.Options.RackCover = false;
    ChooseSeats({2, 2, 0, 0});
    program.Session.StartNewGame(7);
    ASSERT_TRUE(Game().isVisible());
    program.Session.Timer->stop();  // the clock plays no part here
    Game().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Game()));
    seat = program.Session.Game.CurrentSeat;
  }

  TFormGame& Game() { return *windows.Game; }
  TMoveRecord& Move() { return program.Session.Game.LocalMove; }
  TTypingCursor& Cursor() { return Game().Screen().Cursor; }
  QWidget* Dxd() { return Game().DXD; }

  // The player on turn holds `tiles` (UTF-8 letters, '?' a blank), in rack order.
  void GiveRack(const char* tiles) {
    const std::u32string letters = QString::fromUtf8(tiles).toStdU32String();
    TRack& rack = program.Session.Game.Player(seat).Rack;
    rack.fill(kNoTile);
    for (std::size_t i = 0; i < letters.size(); ++i) rack[i] = Tile(letters[i]);
    ResetMoveRecord(Move(), program.Session.Game, seat);
    Game().RedrawBoard();
  }

  // One key as the keyboard layout makes it: `text` typed with `mods`.
  void Key(const QString& text, Qt::KeyboardModifiers mods = {}) {
    const auto key = static_cast<Qt::Key>(text.isEmpty() ? 0 : text.at(0).toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, Dxd(), key, text, mods);
  }
  void Type(const char* utf8) {
    for (const QChar c : QString::fromUtf8(utf8)) Key(c);
  }

  // What lies on (x, y) in this move: its letter (upper case for a blank), or "".
  QString LaidAt(int x, int y) {
    for (int j = 0; j < kRackSize; ++j) {
      const TMoveSlot& slot = Move().Slots[j];
      if (slot.State != kSlotOnBoard || slot.X != x || slot.Y != y) continue;
      const std::uint8_t tile = program.Session.Game.Player(seat).Rack[j];
      const char letter = tile == kBlank ? LetterUpperChar(Move().BlankLetters[j]) : LetterChar(tile);
      return UiText(std::string(1, letter));
    }
    return {};
  }

  // The rack row left to right as the test names tiles.
  QString RackRow() {
    std::array<QString, kRackSize> places;
    places.fill(" ");
    for (int j = 0; j < kRackSize; ++j) {
      if (Move().Slots[j].State != kSlotInRack) continue;
      const std::uint8_t tile = program.Session.Game.Player(seat).Rack[j];
      places[Move().Slots[j].X] = tile == kBlank ? QString("?") : UiText(std::string(1, LetterChar(tile)));
    }
    QString row;
    for (const QString& place : places) row += place;
    return row;
  }

  void PutOnBoard(int x, int y, char letter) {
    program.Session.Game.Letters[FieldIndex(x, y)] = LetterCode(static_cast<unsigned char>(letter));
    program.Session.Game.FieldKinds[FieldIndex(x, y)] = kFieldLetterTile;
  }

  int seat = 1;
};

TEST_F(GameKeysTest, AClickPlacesTheCursorAndASecondClickOrSpaceTurnsIt) {
  EXPECT_FALSE(Cursor().Shown);
  QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(3, 4));
  EXPECT_TRUE(Cursor().Shown);
  EXPECT_EQ(QPoint(Cursor().X, Cursor().Y), QPoint(3, 4));
  EXPECT_FALSE(Cursor().Down);
  EXPECT_TRUE(Dxd()->hasFocus());
  QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(3, 4));
  EXPECT_TRUE(Cursor().Down);
  QTest::keyClick(Dxd(), Qt::Key_Space);
  EXPECT_FALSE(Cursor().Down);
  QTest::keyClick(Dxd(), Qt::Key_Left);
  QTest::keyClick(Dxd(), Qt::Key_Up);
  QTest::keyClick(Dxd(), Qt::Key_Up);
  EXPECT_EQ(QPoint(Cursor().X, Cursor().Y), QPoint(2, 2));
  for (int i = 0; i < 20; ++i) QTest::keyClick(Dxd(), Qt::Key_Right);
  EXPECT_EQ(Cursor().X, 14);  // the arrows stay on the board

  // The field shows the cursor's colour, and the arrow turns with the direction.
  const QRect field = FieldRect(kUnscaledCellSize, 14, 2);
  const QImage across = Game().DXD->Frame().copy(field);
  EXPECT_EQ(across.pixelColor(1, 16), kCursorColor);
  QTest::keyClick(Dxd(), Qt::Key_Space);
  EXPECT_NE(Game().DXD->Frame().copy(field), across);
}

TEST_F(GameKeysTest, AWordTypedAcrossOrDownSkipsTheTilesOnTheBoard) {
  struct Case {
    bool down;
    QPoint start;
    const char* typed;
    std::vector<QPoint> fields;  // of the typed letters, in order
    QPoint cursorAfter;
  };
  const Case cases[] = {
      {false, {7, 7}, "kot", {{7, 7}, {8, 7}, {9, 7}}, {10, 7}},
      {true, {7, 7}, "kot", {{7, 7}, {7, 8}, {7, 9}}, {7, 10}},
      // (9, 7) and (10, 7) hold letters of earlier moves; so does the start.
      {false, {6, 7}, "kot", {{7, 7}, {8, 7}, {11, 7}}, {12, 7}},
      {true, {9, 5}, "ta", {{9, 5}, {9, 6}}, {9, 8}},
      // At the edge the cursor leaves the board and further letters lay nothing.
      {false, {13, 0}, "kot", {{13, 0}, {14, 0}}, {15, 0}},
  };
  for (const Case& c : cases) {
    const bool blocked = QPoint(c.start) == QPoint(6, 7);
    GiveRack("kotaler");
    program.Session.Game.Letters.fill(0);
    if (blocked || c.down) {
      PutOnBoard(6, 7, 'l');
      PutOnBoard(9, 7, 'a');
      PutOnBoard(10, 7, 's');
    }
    Cursor() = {};
    QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(c.start.x(), c.start.y()));
    if (blocked) Cursor() = {true, 6, 7};  // a click on a taken field picks nothing
    if (c.down) QTest::keyClick(Dxd(), Qt::Key_Space);
    Type(c.typed);
    const QString typed = QString::fromUtf8(c.typed);
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      EXPECT_EQ(LaidAt(c.fields[i].x(), c.fields[i].y()), typed.at(i)) << c.typed << " " << i;
    }
    EXPECT_EQ(QPoint(Cursor().X, Cursor().Y), c.cursorAfter) << c.typed;
  }
}

TEST_F(GameKeysTest, TheKeyChoosesTheTileAndABlankStandsInForAMissingOrShiftedLetter) {
  struct Case {
    const char* rack;
    const char* text;
    Qt::KeyboardModifiers mods;
    const char* laid;  // lower case a letter tile, upper case a blank named so; "" none
  };
  const Case cases[] = {
      {"kot?", "k", {}, "k"},
      {"kot?", "K", {}, "k"},  // Caps Lock: upper case alone is the same letter
      {"kot?", "K", Qt::ShiftModifier, "K"},
      {"kot?", "z", {}, "Z"},
      {"kot", "z", {}, ""},
      {"kot", "K", Qt::ShiftModifier, "k"},  // no blank to ask for
      {"ąkot?", "ą", Qt::GroupSwitchModifier, "ą"},  // AltGr+A
      {"ąkot?", "Ą", {}, "ą"},
      {"ąkot?", "Ą", Qt::ShiftModifier | Qt::GroupSwitchModifier, "Ą"},
      {"źżńłćęś", "ż", Qt::AltModifier | Qt::ControlModifier, "ż"},  // AltGr on some systems
      {"kot?", "k", Qt::ControlModifier, ""},  // a command, not a letter
      {"kot?", "1", {}, ""},
  };
  for (const Case& c : cases) {
    GiveRack(c.rack);
    QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(7, 7));
    Key(QString::fromUtf8(c.text), c.mods);
    EXPECT_EQ(LaidAt(7, 7), QString::fromUtf8(c.laid)) << c.rack << " " << c.text;
    Cursor() = {};
  }
}

TEST_F(GameKeysTest, BackspaceTakesTheLastTileBackToItsPlaceAndEscapeTakesAll) {
  GiveRack("kotaler");
  QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(7, 7));
  Type("tak");
  EXPECT_EQ(RackRow(), " o  ler");  // the first t, a and k of the row
  QTest::keyClick(Dxd(), Qt::Key_Backspace);
  EXPECT_EQ(RackRow(), "ko  ler");
  EXPECT_EQ(LaidAt(9, 7), "");
  EXPECT_EQ(QPoint(Cursor().X, Cursor().Y), QPoint(9, 7));
  Type("s");  // not on the rack, no blank: nothing
  EXPECT_EQ(LaidAt(9, 7), "");
  Type("l");
  EXPECT_EQ(LaidAt(9, 7), "l");

  // A tile the mouse has moved since is no longer the keyboard's to take back.
  test::DragTile(Dxd(), FieldCentre(9, 7), FieldCentre(9, 9));
  QTest::keyClick(Dxd(), Qt::Key_Backspace);
  EXPECT_EQ(LaidAt(9, 9), "l");
  EXPECT_EQ(LaidAt(8, 7), "");
  EXPECT_EQ(QPoint(Cursor().X, Cursor().Y), QPoint(8, 7));

  GiveRack("kot?");
  QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(4, 4));
  Key("K", Qt::ShiftModifier);
  Type("ot");
  QTest::keyClick(Dxd(), Qt::Key_Escape);
  EXPECT_EQ(RackRow(), "kot?   ");  // each back to its own place
  EXPECT_EQ(Move().BlankLetters, (std::array<std::uint8_t, kRackSize>{}));  // named again next time
  EXPECT_EQ(QPoint(Cursor().X, Cursor().Y), QPoint(4, 4));  // ready to type the word anew
  EXPECT_TRUE(Cursor().Shown);
}

// Escape and Backspace put every typed tile back on its own place of the rack, the
// rack row as it was before the typing; in exchange mode too.
TEST_F(GameKeysTest, TypedTilesGoBackToTheirOwnRackPlaces) {
  struct Case {
    bool exchange;
    const char* typed;
    int backspaces;  // none: Escape
  };
  const Case cases[] = {{false, "oyutd", 0}, {false, "oyutd", 5}, {false, "yd", 0}, {true, "dtoy", 0}, {true, "dtoy", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.backspaces));
    GiveRack("dtuotyd");
    if (c.exchange) {
      QTest::keyClick(&Game(), Qt::Key_F2);
    } else {
      QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(7, 7));
    }
    Type(c.typed);
    ASSERT_NE(RackRow(), "dtuotyd");
    if (c.backspaces == 0) QTest::keyClick(Dxd(), Qt::Key_Escape);
    for (int i = 0; i < c.backspaces; ++i) QTest::keyClick(Dxd(), Qt::Key_Backspace);
    EXPECT_EQ(RackRow(), "dtuotyd");
    EXPECT_FALSE(MoveHasTiles(Move()));
    Cursor() = {};
  }
}

TEST_F(GameKeysTest, AWordTypedAndEnterMakeTheMove) {
  GiveRack("kotaler");
  QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(7, 7));
  QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(7, 7));
  Type("kot");
  EXPECT_EQ(Game().InfoState->text(), "Punkty: 5");
  const auto lines = program.Session.Record.Lines.size();
  QTest::keyClick(Dxd(), Qt::Key_Return);
  ASSERT_EQ(program.Session.Record.Lines.size(), lines + 1);
  EXPECT_NE(program.Session.Record.Lines.back().find("kot"), std::string::npos) << program.Session.Record.Lines.back();
  EXPECT_NE(program.Session.Game.CurrentSeat, seat);
  EXPECT_EQ(program.Session.Game.Letters[FieldIndex(7, 9)], LetterCode('t'));
  EXPECT_FALSE(Cursor().Shown);  // the next player places it anew
}

TEST_F(GameKeysTest, TheExchangeKeySendsTypedLettersToTheExchangeRow) {
  GiveRack("kotak?r");
  QTest::keyClick(&Game(), Qt::Key_F2);
  ASSERT_TRUE(Cursor().Exchange);
  Type("ak?");
  Type("z");  // not on the rack: nothing, and no blank stands in
  EXPECT_EQ(RackRow(), " ot k r");
  EXPECT_EQ(Game().InfoState->text(), "Wymiana 3 liter");
  QTest::keyClick(Dxd(), Qt::Key_Backspace);
  EXPECT_EQ(RackRow(), " ot k?r");
  EXPECT_EQ(Game().InfoState->text(), "Wymiana 2 liter");
  const auto lines = program.Session.Record.Lines.size();
  QTest::keyClick(Dxd(), Qt::Key_Return);
  ASSERT_EQ(program.Session.Record.Lines.size(), lines + 1);
  EXPECT_EQ(program.Session.Record.Lines.back(), ": wymiana 2 liter");
  EXPECT_FALSE(Cursor().Exchange);
}

TEST_F(GameKeysTest, ShuffleKeepsTheTilesAndSortPutsThemInAlphabetOrder) {
  GiveRack("kot?ąaz");
  QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(7, 7));
  Type("o");  // a laid tile stays where it is
  const QString before = RackRow();
  const TGameRandom random = program.Session.Game.Random;
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(&Game(), Qt::Key_F3);
    QString after = RackRow();
    EXPECT_NE(after, before);
    EXPECT_EQ(after.indexOf(' '), before.indexOf(' '));  // the same places
    std::sort(after.begin(), after.end());
    QString sorted = before;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(after, sorted);
  }
  EXPECT_EQ(LaidAt(7, 7), "o");
  EXPECT_EQ(program.Session.Game.Random, random);  // the game's generator keeps peers in step
  QTest::keyClick(&Game(), Qt::Key_F4);
  EXPECT_EQ(RackRow(), QString::fromUtf8("a ąktz?"));
}

// Plain P is a letter while there is somewhere to type it; Ctrl+P always pauses.
TEST_F(GameKeysTest, PPausesOnlyWithoutATypingCursor) {
  GiveRack("pies???");
  Type("p");
  EXPECT_TRUE(program.Session.Game.Paused);
  Type("p");
  EXPECT_FALSE(program.Session.Game.Paused);
  QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(7, 7));
  Type("p");
  EXPECT_FALSE(program.Session.Game.Paused);
  EXPECT_EQ(LaidAt(7, 7), "p");
  QTest::mouseClick(Dxd(), Qt::LeftButton, {}, FieldCentre(14, 0));
  Type("pp");  // the second runs off the board: still a letter, never a pause
  EXPECT_EQ(LaidAt(14, 0), "P");  // the rack has no other p: a blank
  EXPECT_FALSE(program.Session.Game.Paused);
  QTest::keyClick(&Game(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(program.Session.Game.Paused);
  Type("ies");  // nothing moves in a pause
  EXPECT_EQ(LaidAt(8, 7), "");
  Type("p");
  EXPECT_FALSE(program.Session.Game.Paused);
}

// Two different people at this computer: the rack is covered at each turn's start.
TEST_F(GameKeysTest, SpaceShowsCoveredTilesAndTypingWaitsForIt) {
  program.Session.Options.RackCover = true;
  RestartWithTwoPeople();
  ASSERT_TRUE(Game().RackCoverUp());
  const TMoveRecord untouched = Move();
  QTest::keyClick(Dxd(), Qt::Key_Right);
  Type("aeiouyz");
  EXPECT_EQ(Move(), untouched);
  QTest::keyClick(Dxd(), Qt::Key_Space);
  EXPECT_FALSE(Game().RackCoverUp());
}

TEST_F(GameKeysTest, F9OpensTheOptionsAndEscapeClosesThem) {
  QTest::keyClick(&Game(), Qt::Key_F9);
  ASSERT_TRUE(windows.Options->isVisible());
  EXPECT_FALSE(Game().isEnabled());
  QTest::keyClick(windows.Options.get(), Qt::Key_Escape);
  EXPECT_FALSE(windows.Options->isVisible());
  EXPECT_TRUE(Game().isEnabled());
  EXPECT_TRUE(Dxd()->hasFocus());  // ready for the next letter
}

TEST_F(GameKeysTest, TheBoardIsFirstInTheTabOrderAndShowsItsFocus) {
  EXPECT_TRUE(Dxd()->hasFocus());
  QWidget* next = Dxd()->nextInFocusChain();
  while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
  EXPECT_EQ(next, Game().Bt_EndTurn);
  // The dotted frame in the margin above the board.
  const auto marked = [this] {
    const QImage image = Dxd()->grab().toImage();
    const QRgb mark = Dxd()->palette().color(QPalette::WindowText).rgb();
    int count = 0;
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, 1) == mark;
    return count;
  };
  EXPECT_GT(marked(), Dxd()->width() / 4);
  Game().Bt_EndTurn->setFocus();
  EXPECT_EQ(marked(), 0);
}

// A blank laid by the mouse is named in its dialog by typing the letter.
TEST_F(GameKeysTest, TheBlankDialogTakesATypedLetter) {
  GiveRack("?ot");
  for (int i = 0; i < 3; ++i) test::DragTile(Dxd(), test::RackCentre(i), FieldCentre(7 + i, 7));
  QTest::keyClick(Dxd(), Qt::Key_Return);
  ASSERT_TRUE(windows.Blank->isVisible());
  QTest::keyClick(windows.Blank.get(), Qt::Key_1);  // no letter: still asking
  ASSERT_TRUE(windows.Blank->isVisible());
  QTest::sendKeyEvent(QTest::Click, windows.Blank.get(), Qt::Key_K, "K", Qt::ShiftModifier);
  EXPECT_FALSE(windows.Blank->isVisible());
  EXPECT_TRUE(Dxd()->hasFocus());
  EXPECT_EQ(program.Session.Game.Letters[FieldIndex(7, 7)], Tile(U'k'));
  EXPECT_EQ(program.Session.Game.FieldKinds[FieldIndex(7, 7)], kFieldBlankTile);
}

TEST_F(GameKeysTest, TheRulesAndTooltipsNameTheKeys) {
  const QString rules = RulesHtml();
  for (const QKeySequence& key : {kExchangeModeKey, kShuffleKey, kSortKey, kPauseKey, kOptionsKey}) {
    EXPECT_TRUE(rules.contains(key.toString(QKeySequence::NativeText))) << key.toString().toStdString();
  }
  EXPECT_TRUE(Game().Bt_Pause->toolTip().contains(kPauseKey.toString(QKeySequence::NativeText)));
  EXPECT_TRUE(Game().Bt_Options->toolTip().contains(kOptionsKey.toString(QKeySequence::NativeText)));
}

}  // namespace
}  // namespace kem
