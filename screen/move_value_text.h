// A move's value (MoveValue) as the hints and the review show it: one decimal, with
// a comma.
#pragma once

#include <QString>

namespace kem {

inline QString MoveValueText(double value) { return QString::number(value, 'f', 1).replace('.', ','); }

}  // namespace kem
