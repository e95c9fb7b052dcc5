/*
 * Cuts one picture into square cells numbered row by row and paints a cell into a rectangle of any
 * size. Draw turns the target into device pixels, Prepared looks for that size in a small cache,
 * and MakePattern renders or scales the cell on its first use. The cache is mutable, so even const
 * drawing changes it.
 */
#include "screen/graphics_sheet.h"

#include <QPainter>
#include <cmath>

#include "screen/builtin_sheet.h"
#include "screen/sheet_patterns.h"

namespace kem {

TGraphicsSheet TGraphicsSheet::BuiltIn() {
  TGraphicsSheet sheet;
  sheet.picture_ = RenderStandardSheet();
  sheet.builtIn_ = true;
  return sheet;
}

TGraphicsSheet TGraphicsSheet::FromPicture(QImage picture) {
  TGraphicsSheet sheet;
  sheet.picture_ = picture.convertToFormat(QImage::Format_RGB32);  // opaque
  return sheet;
}

int TGraphicsSheet::PatternCount() const {
  return (picture_.width() / kPatternSize) * (picture_.height() / kPatternSize);
}

void TGraphicsSheet::Draw(QPainter& painter, int index, const QRect& target) const {
  if (index < 0 || index >= PatternCount() || target.isEmpty()) return;
  // Patterns are made in device pixels to stay sharp: a target 30 wide at ratio 1.5 needs an image
  // 45 wide.
  const qreal ratio = painter.device()->devicePixelRatioF();
  const QSize pixels(static_cast<int>(std::lround(target.width() * ratio)),
                     static_cast<int>(std::lround(target.height() * ratio)));
  painter.drawImage(target, Prepared(index, pixels));
}

const QImage& TGraphicsSheet::Prepared(int index, QSize pixels) const {
  TPrepared* entry = nullptr;
  for (TPrepared& candidate : prepared_) {
    if (candidate.pixels == pixels) entry = &candidate;
  }
  if (!entry) {
    entry = &prepared_[nextPrepared_];
    // The entries take turns: a third size overwrites the older one, and references handed out
    // from it no longer hold.
    nextPrepared_ = (nextPrepared_ + 1) % static_cast<int>(prepared_.size());
    *entry = TPrepared{pixels, std::vector<QImage>(PatternCount())};
  }
  QImage& pattern = entry->patterns[index];
  if (pattern.isNull()) pattern = MakePattern(index, pixels);
  return pattern;
}

QImage TGraphicsSheet::MakePattern(int index, QSize pixels) const {
  if (!builtIn_) {
    const int columns = picture_.width() / kPatternSize;
    // In a sheet 8 cells wide, index 10 is column 2 of row 1, so its corner is at 64, 32.
    const QRect cell((index % columns) * kPatternSize, (index / columns) * kPatternSize,
                     kPatternSize, kPatternSize);
    return picture_.copy(cell).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  QImage pattern(pixels, QImage::Format_RGB32);
  QPainter painter(&pattern);
  DrawBuiltInPattern(painter, index, QRectF(QPointF(0, 0), pixels));
  return pattern;
}

}  // namespace kem
