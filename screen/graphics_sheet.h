// TGraphicsSheet: one graphics sheet cut into 32 x 32 patterns, drawn into
// rectangles of any size. The built-in sheet draws each pattern afresh at the size
// and pixel ratio it is shown at; a user's picture is stretched.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <array>
#include <vector>

class QPainter;

namespace kem {

class TGraphicsSheet {
 public:
  // An empty sheet: no patterns, draws nothing.
  TGraphicsSheet() = default;
  static TGraphicsSheet BuiltIn();
  static TGraphicsSheet FromPicture(QImage picture);

  bool IsBuiltIn() const { return builtIn_; }
  const QImage& Picture() const { return picture_; }
  // Whole cells along the width times whole cells down the height.
  int PatternCount() const;

  // Draws pattern `index` opaque into `target`; an index outside the sheet draws nothing.
  void Draw(QPainter& painter, int index, const QRect& target) const;

 private:
  // The patterns prepared at one size in device pixels, made as they are first used.
  struct TPrepared {
    QSize pixels;
    std::vector<QImage> patterns;
  };

  const QImage& Prepared(int index, QSize pixels) const;
  QImage MakePattern(int index, QSize pixels) const;

  QImage picture_;
  bool builtIn_ = false;
  // Two sizes: the cell and the dragged tile, which may be a pixel smaller.
  mutable std::array<TPrepared, 2> prepared_;
  mutable int nextPrepared_ = 0;
};

}  // namespace kem
