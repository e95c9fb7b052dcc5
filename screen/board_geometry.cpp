/*
 * Turns board places into rectangles and mouse points back into places for a given cell size. Both
 * directions rest on the same margin and RowTop, so an offset changed in one must change in the
 * other, or clicks miss what is drawn. Nothing is stored between calls, and a hit test writes its
 * results only when it returns true.
 */
#include "screen/board_geometry.h"

#include <algorithm>

namespace kem {
namespace {

constexpr int kRowColumns = 7;

// Fifteen rows and half a cell below the margin: cell 32 gives 480 + 16 + 4 = 500.
int RowTop(int cell) { return 15 * cell + cell / 2 + kSurfaceMargin; }

bool InRowBand(int cell, QPoint point) {
  return RowTop(cell) < point.y() && point.y() < RowTop(cell) + cell;
}

}  // namespace

QRect FieldRect(int cell, int x, int y) {
  return QRect(x * cell + kSurfaceMargin, y * cell + kSurfaceMargin, cell, cell);
}

QRect RackPlaceRect(int cell, int place) {
  return QRect(place * cell + kSurfaceMargin, RowTop(cell), cell, cell);
}

QRect ExchangePlaceRect(int cell, int place) {
  return QRect((place + 8) * cell + kSurfaceMargin, RowTop(cell), cell, cell);
}

QPoint BagCountCentre(int cell) {
  return QPoint(7 * cell + cell / 2 + kSurfaceMargin, 16 * cell + kSurfaceMargin);
}

bool BoardFieldAt(int cell, QPoint point, int& x, int& y) {
  const int end = 15 * cell + kSurfaceMargin;
  // With cell 0, `end` equals the margin and no point passes, so the divisions below are not
  // reached with a zero divisor.
  if (!(kSurfaceMargin < point.x() && point.x() < end && kSurfaceMargin < point.y() &&
        point.y() < end)) {
    return false;
  }
  x = (point.x() - kSurfaceMargin) / cell;
  y = (point.y() - kSurfaceMargin) / cell;
  return true;
}

bool RackPlaceAt(int cell, QPoint point, int& place) {
  if (!(kSurfaceMargin < point.x() && point.x() < kRowColumns * cell + kSurfaceMargin &&
        InRowBand(cell, point))) {
    return false;
  }
  place = (point.x() - kSurfaceMargin) / cell;
  return true;
}

bool ExchangePlaceAt(int cell, QPoint point, int& place) {
  if (!(8 * cell + kSurfaceMargin < point.x() && point.x() < 15 * cell + kSurfaceMargin &&
        InRowBand(cell, point))) {
    return false;
  }
  place = (point.x() - kSurfaceMargin) / cell - 8;
  return true;
}

int ScaledCellSize(QSize surface) {
  const int byWidth = (surface.width() - 8) / 15;
  // Solves 16.5c + 8 <= height in whole numbers: height 536 gives 528 * 2 / 33 = 32.
  const int byHeight = ((surface.height() - 8) * 2) / 33;
  return std::max(0, std::min(byWidth, byHeight));
}

}  // namespace kem
