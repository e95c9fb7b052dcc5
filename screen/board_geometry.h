// Where things lie on the drawing surface for a cell size c: the board with a
// 4-pixel margin, and half a cell below it the rack row (places 0..6), the bag
// count (column 7) and the exchange row (columns 8..14).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kem {

inline constexpr int kSurfaceMargin = 4;
inline constexpr int kUnscaledCellSize = 32;
// 15 * 32 + 8 by 16 * 32 + 16 + 8.
inline constexpr QSize kUnscaledSurface{488, 536};
// The surface that holds the board, both rows and the margins: 15c + 8 by 16.5c + 8.
constexpr QSize BoardSurfaceSize(int cell) {
  return {15 * cell + 2 * kSurfaceMargin, 16 * cell + cell / 2 + 2 * kSurfaceMargin};
}
static_assert(BoardSurfaceSize(kUnscaledCellSize) == kUnscaledSurface);

QRect FieldRect(int cell, int x, int y);
QRect RackPlaceRect(int cell, int place);
QRect ExchangePlaceRect(int cell, int place);
// Centre of column 7 of the rack row, where the bag count is written.
QPoint BagCountCentre(int cell);

// The place under a point, with the strict bounds the mouse uses; false outside.
// A cell size of 0 hits nothing.
bool BoardFieldAt(int cell, QPoint point, int& x, int& y);
bool RackPlaceAt(int cell, QPoint point, int& place);
bool ExchangePlaceAt(int cell, QPoint point, int& place);

// The largest cell with which the board, both rows and the margins fit a scaled
// surface: 15c + 8 wide and 16.5c + 8 high; 0 when not even that fits.
int ScaledCellSize(QSize surface);

}  // namespace kem
