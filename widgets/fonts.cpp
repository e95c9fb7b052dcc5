/*
 * Builds the two fonts from family lists tried in order, so the DejaVu face serves where the first
 * is missing.
 */
#include "widgets/fonts.h"

#include <QStringList>

namespace kem {
namespace {

QFont MakeFont(const QStringList& families, QFont::StyleHint hint, int pixelSize, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(hint);
  // Pixels, not points, so the size does not change with the screen's DPI setting.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont VerdanaFont(int pixelSize, bool bold) {
  return MakeFont({"Verdana", "DejaVu Sans"}, QFont::SansSerif, pixelSize, bold);
}

QFont CourierFont(int pixelSize, bool bold) {
  return MakeFont({"Courier New", "DejaVu Sans Mono"}, QFont::Monospace, pixelSize, bold);
}

}  // namespace kem
