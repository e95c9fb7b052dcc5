// The program's two type faces. Verdana and Courier New where installed, otherwise
// the nearest face that has every Polish letter.
#pragma once

#include <QFont>

namespace kem {

QFont VerdanaFont(int pixelSize, bool bold);
QFont CourierFont(int pixelSize, bool bold);

}  // namespace kem
