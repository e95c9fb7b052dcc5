/*
 * Converts text between Windows-1250 and UTF-8 one character at a time, with a Unicode code point
 * as the middle step. Bytes below 0x80 stand for themselves; the rest go through one table,
 * indexed directly in one direction and searched in the other, so both directions agree. A strict
 * decoder serves both the conversion from UTF-8 and the validity check, which therefore reject the
 * same sequences: the first replaces them, the second stops.
 */
#include "text/cp1250.h"

#include <array>
#include <cstdint>

namespace kem {
namespace {

// Code points of bytes 0x80..0xFF (the lower half is ASCII).
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Encodes without checking, so `c` must be a valid code point. For U+0142 the two-byte branch
// gives 0xC0 | 5 and 0x80 | 2, that is C5 82.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `pos`; returns its length, 0 when malformed.
std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t& c) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // `pos` must lie inside `s`; both callers loop only while it does.
  const unsigned char lead = byte(pos);
  std::size_t len;
  // The smallest code point that needs this length; anything lower is an overlong form. C0 80
  // decodes to 0, below 0x80, and is refused.
  char32_t min;
  if (lead < 0x80) {
    c = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    len = 2, min = 0x80, c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    len = 3, min = 0x800, c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    len = 4, min = 0x10000, c = lead & 0x07;
  } else {
    // A continuation byte without a lead (80..BF), or F8..FF, which start no sequence.
    return 0;
  }
  // Cut off by the end of the text; checked before the loop reads the following bytes.
  if (pos + len > s.size()) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

char32_t Cp1250ToUnicode(unsigned char byte) {
  return byte < 0x80 ? byte : kHighHalf[byte - 0x80];
}

// Leaves `byte` untouched on failure. U+0142 is found at index 0x33, which gives byte 0xB3.
bool UnicodeToCp1250(char32_t code, unsigned char& byte) {
  if (code < 0x80) {
    byte = static_cast<unsigned char>(code);
    return true;
  }
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == code) {
      byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

std::string Cp1250ToUtf8(std::string_view cp1250) {
  std::string out;
  // An estimate, not a limit: the euro sign takes three bytes in UTF-8, and the string grows if
  // needed.
  out.reserve(cp1250.size() * 2);
  // The cast matters where char is signed: 0xB3 would otherwise turn negative and become a huge
  // code.
  for (char ch : cp1250) AppendUtf8(out, Cp1250ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string Utf8ToCp1250(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t c = 0;
    const std::size_t len = DecodeUtf8(utf8, pos, c);
    unsigned char byte = 0;
    if (len != 0 && UnicodeToCp1250(c, byte)) {
      out += static_cast<char>(byte);
    } else {
      out += replacement;
    }
    // A malformed sequence is skipped by one byte, so decoding resumes at the next possible lead:
    // C5 followed by "a" gives "?a", while a cut-off E2 82 gives two replacements. A valid
    // character missing from the code page gives just one.
    pos += len == 0 ? 1 : len;
  }
  return out;
}

// Empty text counts as valid.
bool IsValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = 0;
    const std::size_t len = DecodeUtf8(text, pos, c);
    if (len == 0) return false;
    pos += len;
  }
  return true;
}

}  // namespace kem
