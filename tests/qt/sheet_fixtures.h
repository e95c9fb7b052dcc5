// Graphics sheets for tests: each cell filled with a colour of its own, so the
// pattern drawn anywhere can be read back from a pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

namespace kem::test {

inline QColor PatternColor(int index) {
  return QColor(10 + index * 3, 250 - index * 3, (index * 37) % 256);
}

// A picture of `columns` x `rows` cells of 32, cell i painted PatternColor(i).
inline QImage CodedSheetPicture(int columns, int rows) {
  QImage picture(columns * 32, rows * 32, QImage::Format_RGB32);
  QPainter painter(&picture);
  for (int i = 0; i < columns * rows; ++i) {
    painter.fillRect((i % columns) * 32, (i / columns) * 32, 32, 32, PatternColor(i));
  }
  return picture;
}

// The pattern whose colour a pixel has, -1 for none.
inline int PatternOfPixel(const QImage& image, QPoint point) {
  const QColor color = image.pixelColor(point);
  for (int i = 0; i < 81; ++i) {
    if (PatternColor(i) == color) return i;
  }
  return -1;
}

}  // namespace kem::test
