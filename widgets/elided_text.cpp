/*
 * Cuts text to the pixel width found at the time of the call, so a resized widget needs another
 * call with the whole text.
 */
#include "widgets/elided_text.h"

#include <QFontMetrics>
#include <QLabel>

namespace kem {

QString ElidedName(const QFontMetrics& metrics, const QString& name, const QString& suffix,
                   int width) {
  // The suffix is never cut, even when it alone exceeds the width.
  const int room = std::max(0, width - metrics.horizontalAdvance(suffix));
  return metrics.elidedText(name, Qt::ElideRight, room) + suffix;
}

void SetElidedText(QLabel& label, const QString& text) {
  const QString shown = label.fontMetrics().elidedText(text, Qt::ElideRight, label.width());
  label.setText(shown);
  label.setToolTip(shown == text ? QString() : text);
}

}  // namespace kem
