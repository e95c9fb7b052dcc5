/*
 * Carries a word list from file bytes to sorted keys and back to dictionary text. The text has to
 * pass through ToCp1250 before GameWords, because GameWord looks at one byte per letter.
 * DictionaryText writes keys in the order given, so the sorting done by GameWords decides the
 * order of the file.
 */
#include "tools/word_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "text/alphabet.h"
#include "text/cp1250.h"

namespace kem::tool {

std::optional<std::string> ReadFile(const char* path) {
  std::error_code error;
  // Taking an error code keeps a missing path from throwing; directories and other special files
  // are refused too.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

std::string ToCp1250(std::string_view text) {
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || !IsValidUtf8(text)) return std::string(text);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // The mark's bytes are above 0x7F, so even a plain ASCII list that starts with one gets here;
  // left in, it would spoil the first word.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return Utf8ToCp1250(text);
}

std::optional<TKey> GameWord(std::string_view word) {
  if (word.size() < kMinLetters || word.size() > kMaxLetters) return std::nullopt;
  // At most 15 of the 16 places are filled, so every key ends in at least one zero.
  TKey key{};
  for (std::size_t i = 0; i < word.size(); ++i) {
    const std::uint8_t code = LetterCode(static_cast<unsigned char>(word[i]));
    if (code == 0 || LetterChar(code) != word[i]) return std::nullopt;  // capitals too
    key[i] = code;
  }
  return key;
}

std::string KeyText(const TKey& key) {
  std::string text;
  for (std::size_t i = 0; i < key.size() && key[i] != 0; ++i) text += LetterChar(key[i]);
  return text;
}

std::vector<TKey> GameWords(std::string_view text, std::size_t& lines) {
  std::vector<TKey> words;
  lines = 0;
  while (!text.empty()) {
    const std::size_t lineFeed = text.find('\n');
    std::string_view line = text.substr(0, lineFeed);
    // A final line feed opens no further line: "kot\nkos\n" counts two lines, while an empty line
    // in the middle counts as one.
    text.remove_prefix(lineFeed == std::string_view::npos ? text.size() : lineFeed + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++lines;
    if (const std::optional<TKey> key = GameWord(line)) words.push_back(*key);
  }
  std::sort(words.begin(), words.end());
  // unique drops only neighbouring duplicates, so the sort must come first.
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

bool WriteFile(const char* path, std::string_view text) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose writes out what is still buffered and can fail itself. It stands first so that the file
  // is closed even after a short write.
  return std::fclose(file) == 0 && written;
}

std::string DictionaryText(const std::vector<TKey>& words) {
  std::string text;
  text.reserve(words.size() * (kMaxLetters / 2));
  for (const TKey& key : words) {
    // Needs no bound, since a key from GameWord always ends in a zero.
    for (std::size_t i = 0; key[i] != 0; ++i) text += LetterChar(key[i]);
    text += '\n';
  }
  return text;
}

}  // namespace kem::tool
