// The built-in graphics sheet, drawn rather than stored: bevelled tiles in the four
// value colours, the board's fields, the rack places and the WYMIANA row. Each
// pattern can be drawn at any size, so a scaled board stays sharp.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <cstdint>

class QPainter;

namespace kem {

// Draws pattern `index` (0..80) filling `box`; other indexes draw nothing.
void DrawBuiltInPattern(QPainter& painter, int index, const QRectF& box);

// A tile in the colour of `value` (1, 2, 3 or 5) showing that digit: the scoring legend.
void DrawValueTile(QPainter& painter, int value, const QRectF& box);

// The ink of a lettered tile in `box`: its capital, and for `value` 1, 2, 3 or 5 the
// digit in the corner (empty for a blank's letter, `value` 0).
struct TTileInk {
  QPainterPath Letter;
  QPainterPath Digit;
};
TTileInk LetterTileInk(const QRectF& box, std::uint8_t letter, int value);

// A tile of the unseen ones: letter `code` (0: the blank) in its value's colour, and
// `count` (when above 0) in a badge in the lower right corner, the letter kept clear of it.
void DrawCountedTile(QPainter& painter, const QRectF& box, std::uint8_t code, int count);
QRectF CountBadgeRect(const QRectF& box);
QPainterPath CountedTileLetter(const QRectF& box, std::uint8_t letter);

// The standard sheet as a picture: 81 cells of 32 x 32 in one row, 2592 x 32, opaque.
QImage RenderStandardSheet();

}  // namespace kem
