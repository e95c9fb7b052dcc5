// The colours a flat widget is painted with; the options set them from the settings.
#pragma once

#include <QColor>
#include <cstdint>

namespace kem {

struct TFlatColors {
  QColor Color{224, 176, 0};        // face at rest
  QColor Focused{240, 192, 16};     // face under the pointer or with the keyboard focus
  QColor Pressed{208, 160, 0};      // face while held down
  QColor Border{64, 64, 64};        // one-pixel frame
  QColor Highlight{255, 208, 32};   // top and left edge
  QColor Shadow{192, 144, 0};       // bottom and right edge

  bool operator==(const TFlatColors&) const = default;
};

// Colours as the settings hold them: 0x00BBGGRR, red in the low byte.
QColor WindowsColor(std::uint32_t value);
std::uint32_t WindowsColorValue(QColor color);

// A button's shades derived from one colour: light and dark +-16 for the focused and
// pressed faces, lighter and darker +-32 for the edges; each component alone, clamped.
TFlatColors ButtonShades(QColor color);

// One colour in every state (the colour buttons of the options dialog).
TFlatColors UniformColors(QColor color);

}  // namespace kem
