// The edge between the program's Windows-1250 texts and Qt's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kem {

QString UiText(std::string_view cp1250);

// Characters without a Windows-1250 byte become '?'.
std::string Cp1250Text(const QString& text);

}  // namespace kem
