/*
 * Converts between QColor and the settings' packed colour numbers, and derives a button's shades
 * from a single colour. Both shade builders leave Border at its default.
 */
#include "widgets/flat_colors.h"

#include <algorithm>

namespace kem {
namespace {

QColor Shifted(QColor color, int delta) {
  // Clamped because QColor takes components of 0 to 255 only: 240 + 32 gives 255, and 0 - 16 stays
  // 0.
  auto shift = [delta](int component) { return std::clamp(component + delta, 0, 255); };
  return QColor(shift(color.red()), shift(color.green()), shift(color.blue()));
}

}  // namespace

QColor WindowsColor(std::uint32_t value) {
  // Bits above the low 24 are dropped. 0x0000B0E0 gives red 224, green 176, blue 0.
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::uint32_t WindowsColorValue(QColor color) {
  return static_cast<std::uint32_t>(color.red()) | static_cast<std::uint32_t>(color.green()) << 8 |
         static_cast<std::uint32_t>(color.blue()) << 16;
}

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
