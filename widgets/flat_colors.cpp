#include "widgets/flat_colors.h"

#include <algorithm>

namespace kem {
namespace {

QColor Shifted(QColor color, int delta) {
  auto shift = [delta](int component) { return std::clamp(component + delta, 0, 255); };
  return QColor(shift(color.red()), shift(color.green()), shift(color.blue()));
}

}  // namespace

TFlatColors ButtonShades(QColor color) {
  TFlatColors colors;
  colors.Color = color;
  colors.Focused = Shifted(color, 16);
  colors.Pressed = Shifted(color, -16);
  colors.Highlight = Shifted(color, 32);
  colors.Shadow = Shifted(color, -32);
  return colors;
}

TFlatColors UniformColors(QColor color) {
  TFlatColors colors;
  colors.Color = colors.Focused = colors.Pressed = color;
  colors.Highlight = Shifted(color, 32);
  colors.Shadow = Shifted(color, -32);
  return colors;
}

}  // namespace kem
