// The pieces of `kem-tool dict convert` that both the plain and the game conversion
// use: reading a word list in either encoding, the game words as sortable keys, and
// writing the game dictionary file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kem::tool {

inline constexpr std::size_t kMinLetters = 2;
inline constexpr std::size_t kMaxLetters = 15;

// A word's letter codes padded with zeros: comparing keys as byte arrays gives
// CompareWords order, since the end of a word (0) sorts before every letter.
using TKey = std::array<std::uint8_t, kMaxLetters + 1>;

std::optional<std::string> ReadFile(const char* path);

// Valid UTF-8 with any byte >= 0x80 is UTF-8; anything else is read as Windows-1250.
std::string ToCp1250(std::string_view text);

// The key of a game word (2..15 lower-case letters, Windows-1250); nullopt for anything else.
std::optional<TKey> GameWord(std::string_view word);

// The word of a key, lower-case Windows-1250.
std::string KeyText(const TKey& key);

// The game words of the lines of `text`, a line ending in LF or CR LF, sorted and
// without duplicates; counts the lines.
std::vector<TKey> GameWords(std::string_view text, std::size_t& lines);

bool WriteFile(const char* path, std::string_view text);

// The dictionary file of sorted keys: one word a line, LF line ends.
std::string DictionaryText(const std::vector<TKey>& words);

}  // namespace kem::tool
