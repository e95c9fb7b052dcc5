// The repaint of the board, the rows and the dragged tile, read back pattern by
// pattern through a sheet whose every cell has a colour of its own.
#include <QScrollArea>
#include <gtest/gtest.h>

#include "rules/move_text.h"
#include "screen/board_geometry.h"
#include "screen/board_marks.h"
#include "screen/board_render.h"
#include "screen/board_rulers.h"
#include "screen/builtin_sheet.h"
#include "screen/draw_surface.h"
#include "screen/sheet_patterns.h"
#include "sheet_fixtures.h"
#include "text/alphabet.h"

namespace kem {
namespace {

const QColor kBackground(1, 2, 3);

class BoardRenderTest : public testing::Test {
 protected:
  BoardRenderTest() {
    for (int x = 0; x < kBoardSize; ++x) {
      for (int y = 0; y < kBoardSize; ++y) game.FieldKinds[FieldIndex(x, y)] = LayoutFieldKind(x, y);
    }
    game.LocalMove.Seat = 1;
    game.Player(1).Rack = {1, 0, 17, 31, 8, 24, 12};
    ResetMoveRecord(game.LocalMove, game, 1);
  }

  QImage Paint() {
    QImage image(kUnscaledSurface, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintBoard(painter, TBoardScene{game, screen, sheet, kBackground, local, drag, blank});
    return image;
  }
  static int At(const QImage& image, const QRect& place) {
    return test::PatternOfPixel(image, place.center());
  }
  void Lay(int slot, int x, int y) { game.LocalMove.Slots[slot] = {kSlotOnBoard, std::uint8_t(x), std::uint8_t(y)}; }

  TGameState game;
  TScreenState screen;
  TGraphicsSheet sheet = TGraphicsSheet::FromPicture(test::CodedSheetPicture(9, 9));
  bool local = true;
  TDragView drag;
  TBlankView blank;
};

TEST_F(BoardRenderTest, EmptyBoardAndRows) {
  const QImage image = Paint();
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      ASSERT_EQ(At(image, FieldRect(32, x, y)), LayoutFieldKind(x, y) + 63) << x << "," << y;
    }
  }
  for (int i = 0; i < kRackSize; ++i) {
    EXPECT_EQ(At(image, RackPlaceRect(32, i)), game.Player(1).Rack[i]);  // the tiles in their places
    EXPECT_EQ(At(image, ExchangePlaceRect(32, i)), 74 + i);
  }
  EXPECT_EQ(image.pixelColor(1, 1), kBackground);  // the margin
}

TEST_F(BoardRenderTest, TilesOnTheBoardAndTheFlash) {
  game.FieldKinds[FieldIndex(7, 7)] = kFieldLetterTile;
  game.Letters[FieldIndex(7, 7)] = 12;
  game.FieldKinds[FieldIndex(8, 7)] = kFieldBlankTile;
  game.Letters[FieldIndex(8, 7)] = 5;
  game.NewTiles[FieldIndex(8, 7)] = 1;
  QImage image = Paint();
  EXPECT_EQ(At(image, FieldRect(32, 7, 7)), 12);
  EXPECT_EQ(At(image, FieldRect(32, 8, 7)), 5 + 32);
  screen.FlashPhase = true;  // the new tile shows its empty field, the old one stays
  image = Paint();
  EXPECT_EQ(At(image, FieldRect(32, 7, 7)), 12);
  EXPECT_EQ(At(image, FieldRect(32, 8, 7)), LayoutFieldKind(8, 7) + 63);
}

TEST_F(BoardRenderTest, TheLocalMoveInItsThreePlaces) {
  Lay(0, 3, 4);                                         // letter a on the board
  Lay(1, 4, 4);                                         // blank, no letter yet
  game.LocalMove.Slots[2] = {kSlotInRack, 6, 0};       // m moved to rack place 6
  game.LocalMove.Slots[6] = {kSlotExchange, 2, 0};     // i marked for exchange
  game.LocalMove.Slots[3] = {kSlotEmpty, 3, 0};
  QImage image = Paint();
  EXPECT_EQ(At(image, FieldRect(32, 3, 4)), 1);
  EXPECT_EQ(At(image, FieldRect(32, 4, 4)), kBlankTilePattern);
  EXPECT_EQ(At(image, RackPlaceRect(32, 6)), 17);
  EXPECT_EQ(At(image, RackPlaceRect(32, 0)), kRackPlacePattern);  // slot 0 left it
  EXPECT_EQ(At(image, RackPlaceRect(32, 3)), kRackPlacePattern);  // empty slot draws nothing
  EXPECT_EQ(At(image, ExchangePlaceRect(32, 2)), 12);
  game.LocalMove.BlankLetters[1] = 20;  // the blank named "o"
  image = Paint();
  EXPECT_EQ(At(image, FieldRect(32, 4, 4)), 20 + 32);
}

TEST_F(BoardRenderTest, TheBlankBeingNamedBlinks) {
  Lay(1, 4, 4);
  blank = {true, 1};
  screen.BlankBlink = false;
  EXPECT_EQ(At(Paint(), FieldRect(32, 4, 4)), LayoutFieldKind(4, 4) + 63);
  screen.BlankBlink = true;
  EXPECT_EQ(At(Paint(), FieldRect(32, 4, 4)), kBlankTilePattern);
}

TEST_F(BoardRenderTest, APausedGameShowsOnlyTheBackground) {
  game.Paused = true;
  const QImage image = Paint();
  QImage background(image.size(), image.format());
  background.fill(kBackground);
  EXPECT_EQ(image, background);
}

// The frame a drag shows around its target, by where the pointer is.
TEST_F(BoardRenderTest, TheDragTarget) {
  game.Letters[FieldIndex(2, 2)] = 3;
  game.FieldKinds[FieldIndex(2, 2)] = kFieldLetterTile;
  Lay(0, 5, 5);
  const struct {
    const char* what;
    QRect place;
    bool local;
    bool framed;
  } cases[] = {
      {"free field", FieldRect(32, 9, 9), true, true},
      {"field with a board letter", FieldRect(32, 2, 2), true, false},
      {"field with another laid tile", FieldRect(32, 5, 5), true, false},
      {"field, not this player's turn", FieldRect(32, 9, 9), false, false},
      {"rack place", RackPlaceRect(32, 4), false, true},
      {"exchange place", ExchangePlaceRect(32, 4), true, true},
      {"exchange place, not this player's turn", ExchangePlaceRect(32, 4), false, false},
      {"bag count column", QRect(7 * 32 + 4, 15 * 32 + 20, 32, 32), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    local = c.local;
    // The pointer near the top-left corner of the place, so the dragged tile does
    // not cover the frame's lower-right part.
    drag = {true, 6, c.place.topLeft() + QPoint(3, 3), QPoint()};
    const QImage image = Paint();
    const QPoint frame = c.place.bottomRight() - QPoint(1, 1);
    EXPECT_EQ(image.pixelColor(frame) == QColor(Qt::blue), c.framed);
    EXPECT_EQ(test::PatternOfPixel(image, drag.Point), 12);  // the dragged "i" at the pointer
  }
}

TEST_F(BoardRenderTest, TheDraggedSlotIsNotDrawnInItsPlace) {
  Lay(0, 3, 4);
  drag = {true, 0, QPoint(300, 100), QPoint()};
  EXPECT_EQ(At(Paint(), FieldRect(32, 3, 4)), LayoutFieldKind(3, 4) + 63);
}

TEST_F(BoardRenderTest, TheBagCountIsWrittenEvenWhenZero) {
  game.BagCount = 0;
  const QImage image = Paint();
  const QRect column7(7 * 32 + 4, 15 * 32 + 16 + 4, 32, 32);
  int black = 0;
  for (int x = column7.left(); x <= column7.right(); ++x) {
    for (int y = column7.top(); y <= column7.bottom(); ++y) black += image.pixelColor(x, y).value() < 80;
  }
  EXPECT_GT(black, 10);
}

TEST(FlashTest, ThreeTimesOffThenStopsWithTheTilesShown) {
  TScreenState screen;
  screen.FlashPhase = true;
  StartFlash(screen);
  std::vector<bool> phases;
  while (NewWordsTick(screen, false)) phases.push_back(screen.FlashPhase);
  EXPECT_EQ(phases, (std::vector<bool>{true, false, true, false, true}));
  EXPECT_FALSE(screen.FlashPhase);
}

TEST(FlashTest, TheBlankDialogBlinksAndHoldsTheFlash) {
  TScreenState screen;
  StartFlash(screen);
  EXPECT_TRUE(NewWordsTick(screen, false));
  EXPECT_TRUE(NewWordsTick(screen, true));
  EXPECT_TRUE(screen.BlankBlink);
  EXPECT_TRUE(NewWordsTick(screen, true));
  EXPECT_FALSE(screen.BlankBlink);
  EXPECT_TRUE(screen.FlashPhase);
  EXPECT_EQ(screen.FlashStepsLeft, 4);
}

TEST(GeometryTest, ScaledCellSize) {
  const struct {
    QSize surface;
    int cell;
  } cases[] = {
      {{800, 600}, 35},  {{488, 536}, 32}, {{487, 1000}, 31}, {{1000, 535}, 31},
      {{22, 1000}, 0},   {{23, 1000}, 1},  {{0, 0}, 0},       {{1400, 1000}, 60},
  };
  for (const auto& c : cases) EXPECT_EQ(ScaledCellSize(c.surface), c.cell) << c.surface.width() << "x" << c.surface.height();
}

TEST(GeometryTest, PlacesUnderThePointer) {
  int x = -1, y = -1, place = -1;
  EXPECT_FALSE(BoardFieldAt(32, {4, 10}, x, y));  // strict bounds
  EXPECT_TRUE(BoardFieldAt(32, {5, 5}, x, y));
  EXPECT_EQ(QPoint(x, y), QPoint(0, 0));
  EXPECT_TRUE(BoardFieldAt(32, {15 * 32 + 3, 40}, x, y));
  EXPECT_EQ(QPoint(x, y), QPoint(14, 1));
  EXPECT_FALSE(BoardFieldAt(32, {15 * 32 + 4, 40}, x, y));
  EXPECT_TRUE(RackPlaceAt(32, {7 * 32 + 3, 15 * 32 + 16 + 5}, place));
  EXPECT_EQ(place, 6);
  EXPECT_FALSE(RackPlaceAt(32, {7 * 32 + 4, 15 * 32 + 16 + 5}, place));
  EXPECT_FALSE(RackPlaceAt(32, {40, 15 * 32 + 16 + 4}, place));
  EXPECT_TRUE(ExchangePlaceAt(32, {8 * 32 + 5, 16 * 32 + 16 + 3}, place));
  EXPECT_EQ(place, 0);
  EXPECT_FALSE(ExchangePlaceAt(32, {8 * 32 + 4, 16 * 32}, place));
  for (QPoint p : {QPoint(0, 0), QPoint(4, 4), QPoint(5, 5), QPoint(100, 100)}) {  // cell 0 hits nothing
    EXPECT_FALSE(BoardFieldAt(0, p, x, y));
    EXPECT_FALSE(RackPlaceAt(0, p, place));
    EXPECT_FALSE(ExchangePlaceAt(0, p, place));
  }
}

TEST(LayoutTest, ScaledFillsTheBox) {
  QScrollArea box;
  box.setFrameShape(QFrame::NoFrame);
  auto* dxd = new TDrawSurface;
  box.setWidget(dxd);
  box.resize(800, 600);
  EXPECT_EQ(UpdateLayout(box, *dxd, true), 35);
  EXPECT_EQ(dxd->size(), QSize(800, 600));
  box.resize(1400, 1000);
  EXPECT_EQ(UpdateLayout(box, *dxd, true), 60);
  EXPECT_EQ(dxd->size(), QSize(1400, 1000));
}

// Unscaled, the board keeps step with the window's zoom: 32 at the natural size,
// never more than fits.
TEST(LayoutTest, UnscaledBoardFollowsTheZoomWithinTheBox) {
  struct Case {
    QSize box;
    double zoom;
    int cell;
  };
  const Case cases[] = {
      {{488, 536}, 1.0, 32},   // the natural size
      {{1400, 700}, 1.0, 32},  // wider only: the board stays, centred
      {{1000, 1100}, 2.0, 64},
      {{1030, 1100}, 2.05, 65},
      {{488, 420}, 1.0, 24},   // lower than natural: it shrinks to fit
      {{300, 200}, 1.0, 11},   // a box smaller than the window allows: still whole
  };
  for (const Case& c : cases) {
    QScrollArea box;
    box.setFrameShape(QFrame::NoFrame);
    auto* dxd = new TDrawSurface;
    box.setWidget(dxd);
    box.resize(c.box);
    EXPECT_EQ(UpdateLayout(box, *dxd, false, c.zoom), c.cell) << c.box.width() << "x" << c.box.height();
    EXPECT_EQ(dxd->size(), BoardSurfaceSize(c.cell));
  }
  EXPECT_EQ(BoardSurfaceSize(32), QSize(488, 536));
}

// The coordinates read as the record writes squares: row number and column letter.
TEST(RulerTest, ColumnsAToOAndRowsOneToFifteen) {
  EXPECT_EQ(RulerLabel(Qt::Horizontal, 0), "a");
  EXPECT_EQ(RulerLabel(Qt::Horizontal, 7), "h");
  EXPECT_EQ(RulerLabel(Qt::Horizontal, 14), "o");
  EXPECT_EQ(RulerLabel(Qt::Vertical, 0), "1");
  EXPECT_EQ(RulerLabel(Qt::Vertical, 14), "15");
  EXPECT_EQ(RulerThickness(1.0), 0);  // the natural size keeps its look
  EXPECT_GT(RulerThickness(2.0), 0);
}

// The name of the field under the pointer, as the record writes squares, at any cell size.
TEST(FieldNameTest, TheFieldUnderThePointerIsNamedAsTheRecordWritesIt) {
  const struct {
    int x, y;
    const char* name;
  } cases[] = {{0, 0, "1a"}, {7, 7, "8h"}, {0, 3, "4a"}, {14, 14, "15o"}, {9, 11, "12j"}};
  for (int cell : {11, 18, 32, 65}) {
    for (const auto& c : cases) {
      const QPoint centre = FieldRect(cell, c.x, c.y).center();
      EXPECT_EQ(FieldNameAt(cell, centre), c.name) << cell;
      const QRect box = FieldNameBox(cell, centre);
      // Beside the field, not over it, and inside the board.
      EXPECT_FALSE(box.intersects(FieldRect(cell, c.x, c.y))) << c.name << " at " << cell;
      EXPECT_TRUE(QRect(kSurfaceMargin, 0, 15 * cell, 15 * cell + 2 * kSurfaceMargin).contains(box)) << c.name;
    }
    for (QPoint off : {QPoint(1, 1), RackPlaceRect(cell, 2).center(), QPoint(-1, -1)}) {
      EXPECT_EQ(FieldNameAt(cell, off), QString()) << cell;
      EXPECT_TRUE(FieldNameBox(cell, off).isEmpty());
    }
  }
}

// A move's text names the fields of its word; anything else names none.
TEST(FieldNameTest, TheFieldsOfAMovesWord) {
  const struct {
    const char* text;
    std::vector<int> fields;
  } cases[] = {
      {"8h kot/ok", {FieldIndex(7, 7), FieldIndex(8, 7), FieldIndex(9, 7)}},
      {"h8 kOt", {FieldIndex(7, 7), FieldIndex(7, 8), FieldIndex(7, 9)}},
      {"4a by\xE6", {FieldIndex(0, 3), FieldIndex(1, 3), FieldIndex(2, 3)}},
      {"15m kota", {}},  // off the board
      {"pas", {}},
      {"wymiana abc", {}},
      {"16a ko", {}},
      {"8p ko", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(MoveWordFields(c.text), c.fields) << c.text;
}

// The pointed row's fields are framed and tinted, the name of the field under the
// pointer stands beside it; a drag shows no name.
TEST_F(BoardRenderTest, MarkedFieldsAndTheNameUnderThePointer) {
  screen.MarkedFields = {FieldIndex(3, 7), FieldIndex(4, 7)};
  QImage image = Paint();
  for (int x : {3, 4}) {
    const QRect field = FieldRect(32, x, 7);
    EXPECT_EQ(At(image, field), -1) << x;  // tinted
    EXPECT_EQ(image.pixel(field.left() + 2, field.center().y()), kMarkedFieldFrame) << x;
  }
  EXPECT_EQ(At(image, FieldRect(32, 5, 7)), LayoutFieldKind(5, 7) + 63);

  screen.MarkedFields.clear();
  screen.Pointer = FieldRect(32, 6, 9).center();
  const QRect name = FieldNameBox(32, screen.Pointer);
  const QPoint inside(name.left() + 1, name.center().y());
  image = Paint();
  EXPECT_EQ(image.pixelColor(inside), QColor(255, 255, 225));
  EXPECT_EQ(At(image, FieldRect(32, 3, 7)), LayoutFieldKind(3, 7) + 63);  // the marks are gone
  drag = {true, 0, QPoint(100, 100), QPoint()};
  EXPECT_NE(Paint().pixelColor(inside), QColor(255, 255, 225));
}

// Every letter at every cell size: the capital's ink keeps clear of the value digit,
// and the letters with diacritics leave ink where their plain letters leave none.
TEST(TileFaceTest, LettersKeepClearOfTheDigitAndDiacriticsShow) {
  for (int cell : {16, 18, 20, 24, 28, 32, 40, 48, 64, 96}) {
    const QRectF box(0, 0, cell, cell);
    for (int letter = 1; letter <= kLetterCount; ++letter) {
      const TTileInk ink = LetterTileInk(box, static_cast<std::uint8_t>(letter), LetterValue(letter));
      const QRectF capital = ink.Letter.boundingRect();
      const QRectF digit = ink.Digit.boundingRect();
      // A clear gap, not a pixel that antialiasing fills (the ogonek of Ą and Ę at 32).
      const qreal gap = std::max(2.0, cell / 16.0);
      const bool clear = capital.right() + gap <= digit.left() || capital.bottom() + gap <= digit.top();
      EXPECT_TRUE(clear) << "cell " << cell << " letter " << letter;
      EXPECT_TRUE(box.contains(capital)) << "cell " << cell << " letter " << letter;
    }
    // Ą against A, Ó against O ...: the marks reach beyond the plain letter's ink.
    const std::pair<int, int> pairs[] = {{2, 1}, {8, 7}, {21, 20}, {25, 24}, {31, 30}, {32, 30}, {5, 4}, {19, 18}};
    for (const auto& [marked, plain] : pairs) {
      const QRectF a = LetterTileInk(box, marked, LetterValue(marked)).Letter.boundingRect();
      const QRectF b = LetterTileInk(box, plain, LetterValue(plain)).Letter.boundingRect();
      EXPECT_GT(a.height(), b.height() + cell / 16.0) << "cell " << cell << " letter " << marked;
    }
  }
}

// The unseen tiles: the letter as large as the tile allows beside the count's badge,
// Ż, Ź and Ń tall enough to read at the natural size (tiles of 22), clear of the badge.
TEST(TileFaceTest, UnseenTilesLettersAreLargeAndClearOfTheCount) {
  const unsigned char tall[] = {0xBF, 0x9F, 0xF1, 0xB9, 0xEA};  // ż ź ń ą ę
  for (int side : {22, 30, 48, 96}) {  // 22: the natural size, the smallest
    const QRectF box(0, 0, side, side);
    const QRectF badge = CountBadgeRect(box);
    for (int letter = 1; letter <= kLetterCount; ++letter) {
      const QRectF ink = CountedTileLetter(box, static_cast<std::uint8_t>(letter)).boundingRect();
      const qreal gap = std::max(1.5, side / 20.0);
      const bool clear = ink.right() + gap <= badge.left() || ink.bottom() + gap <= badge.top();
      EXPECT_TRUE(clear) << "side " << side << " letter " << letter;
      EXPECT_TRUE(box.contains(ink)) << "side " << side << " letter " << letter;
    }
    for (unsigned char c : tall) {
      const QRectF ink = CountedTileLetter(box, LetterCode(c)).boundingRect();
      EXPECT_GE(ink.height(), side * 0.5) << "side " << side << " letter " << int(c);  // 9 of 22 was hard to read
    }
  }
}

TEST_F(BoardRenderTest, TheLastMovesTilesKeepAMarkAfterTheFlash) {
  for (int x : {7, 8}) {
    game.Letters[FieldIndex(x, 7)] = 1;
    game.FieldKinds[FieldIndex(x, 7)] = kFieldLetterTile;
  }
  game.NewTiles[FieldIndex(8, 7)] = 1;
  game.NewTiles[FieldIndex(9, 7)] = 1;  // no tile there: no mark
  EXPECT_FALSE(ShowsLastMoveMark(game, 7, 7, false));
  EXPECT_TRUE(ShowsLastMoveMark(game, 8, 7, false));
  EXPECT_FALSE(ShowsLastMoveMark(game, 8, 7, true));  // hidden by the flash
  EXPECT_FALSE(ShowsLastMoveMark(game, 9, 7, false));
  const QImage image = Paint();
  const QPoint inside(3, 3);
  EXPECT_EQ(image.pixelColor(FieldRect(32, 8, 7).topLeft() + inside), kLastMoveMark);
  EXPECT_NE(image.pixelColor(FieldRect(32, 7, 7).topLeft() + inside), kLastMoveMark);
  EXPECT_EQ(At(image, FieldRect(32, 8, 7)), 1);  // the tile itself shows as before
}

TEST(SurfaceTest, RedrawOnlyAfterInitialisation) {
  TGameState game;
  TScreenState screen;
  const TGraphicsSheet sheet = TGraphicsSheet::BuiltIn();
  TDrawSurface dxd;
  const TBoardScene scene{game, screen, sheet, kBackground, false, {}, {}};
  RedrawBoard(dxd, scene);
  EXPECT_TRUE(dxd.Frame().isNull());
  dxd.Initialize();
  RedrawBoard(dxd, scene);
  ASSERT_EQ(dxd.Frame().size(), kUnscaledSurface);
  EXPECT_EQ(dxd.Frame().pixelColor(1, 1), kBackground);
  dxd.Finalize();
  EXPECT_TRUE(dxd.Frame().isNull());
}

}  // namespace
}  // namespace kem
