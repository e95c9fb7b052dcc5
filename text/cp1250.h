// Windows-1250 <-> UTF-8. All program texts are Windows-1250 byte strings;
// they become Unicode only at the edges (screen, tool output, files read as UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace kem {

// Unicode code point of one Windows-1250 byte. The five bytes the code page leaves
// undefined (0x81 0x83 0x88 0x90 0x98) map to the C1 control of the same number, so
// every byte converts and converts back unchanged.
char32_t Cp1250ToUnicode(unsigned char byte);

// The Windows-1250 byte of a code point; false when the code page has none.
bool UnicodeToCp1250(char32_t code, unsigned char& byte);

std::string Cp1250ToUtf8(std::string_view cp1250);

// Characters without a Windows-1250 byte, and malformed UTF-8 sequences, become
// `replacement`.
std::string Utf8ToCp1250(std::string_view utf8, char replacement = '?');

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace kem
