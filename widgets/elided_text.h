// Names of up to 64 characters in places made for a dozen: cut with "…" to the room
// there is, the whole text kept for the tooltip.
#pragma once

#include <QString>

class QFontMetrics;
class QLabel;

namespace kem {

// `name` cut with "…" so that it and the `suffix` after it fit `width` pixels.
QString ElidedName(const QFontMetrics& metrics, const QString& name, const QString& suffix,
                   int width);

// Sets `label` to `text` cut to the label's width in its own font; the tooltip shows
// the whole text when it was cut and is empty otherwise.
void SetElidedText(QLabel& label, const QString& text);

}  // namespace kem
