// Moving tiles on the game window's surface with real mouse events, as a person does,
// on the unscaled surface (cells of 32).
#pragma once

#include <QTest>
#include <optional>
#include <QWidget>

#include "screen/board_geometry.h"

namespace kem::test {

// Pressed at a tile's centre, the reference point lies 2 pixels right of and below
// the pointer for the whole drag.
inline const QPoint kGrab{2, 2};

inline QPoint FieldCentre(int x, int y) { return FieldRect(kUnscaledCellSize, x, y).center(); }
inline QPoint RackCentre(int place) { return RackPlaceRect(kUnscaledCellSize, place).center(); }
inline QPoint ExchangeCentre(int place) {
  return ExchangePlaceRect(kUnscaledCellSize, place).center();
}
// A point in the left or right half of a rack place.
inline QPoint RackHalf(int place, bool right) {
  const QRect rect = RackPlaceRect(kUnscaledCellSize, place);
  return QPoint(rect.left() + (right ? 24 : 8), rect.center().y());
}

// Presses at `from`, lifts the tile out of its row (onto the board), moves until the
// reference point is at `to`; the release is at the pointer `release` (by default
// where the pointer ended). A tile moved along its own row instead pushes the others.
inline void DragTile(QWidget* dxd, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
                     std::optional<QPoint> release = {}) {
  const QPoint end = to - kGrab;
  QTest::mousePress(dxd, button, {}, from);
  QTest::mouseMove(dxd, from - QPoint(0, 20));
  QTest::mouseMove(dxd, end);
  QTest::mouseRelease(dxd, button, {}, release.value_or(end));
}

}  // namespace kem::test
