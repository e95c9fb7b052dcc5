/*
 * Converts both ways through UTF-8, the form that both Qt and the code page functions handle.
 */
#include "widgets/ui_text.h"

#include "text/cp1250.h"

namespace kem {

QString UiText(std::string_view cp1250) { return QString::fromStdString(Cp1250ToUtf8(cp1250)); }

std::string Cp1250Text(const QString& text) { return Utf8ToCp1250(text.toStdString()); }

}  // namespace kem
