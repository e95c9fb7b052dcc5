// kem-tool dict convert IN OUT: turns a word list (UTF-8 or Windows-1250, one word a
// line) into the game's dictionary file: only words of 2..15 lower-case letters of the
// alphabet (capitals mark proper nouns and abbreviations, which are no game words),
// without duplicates, in CompareWords order, Windows-1250 with LF line ends.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/alphabet.h"
#include "text/cp1250.h"
#include "tools/commands.h"

namespace kem::tool {
namespace {

constexpr std::size_t kMinLetters = 2;
constexpr std::size_t kMaxLetters = 15;

// A word's letter codes padded with zeros: comparing keys as byte arrays gives
// CompareWords order, since the end of a word (0) sorts before every letter.
using TKey = std::array<std::uint8_t, kMaxLetters + 1>;

std::optional<std::string> ReadFile(const char* path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

// Valid UTF-8 with any byte >= 0x80 is UTF-8; anything else is read as Windows-1250.
std::string ToCp1250(std::string_view text) {
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || !IsValidUtf8(text)) return std::string(text);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return Utf8ToCp1250(text);
}

// The key of a game word; nullopt for anything else.
std::optional<TKey> GameWord(std::string_view word) {
  if (word.size() < kMinLetters || word.size() > kMaxLetters) return std::nullopt;
  TKey key{};
  for (std::size_t i = 0; i < word.size(); ++i) {
    const std::uint8_t code = LetterCode(static_cast<unsigned char>(word[i]));
    if (code == 0 || LetterChar(code) != word[i]) return std::nullopt;  // capitals too
    key[i] = code;
  }
  return key;
}

// The game words of the lines of `text`, a line ending in LF or CR LF; counts the lines.
std::vector<TKey> GameWords(std::string_view text, std::size_t& lines) {
  std::vector<TKey> words;
  lines = 0;
  while (!text.empty()) {
    const std::size_t lineFeed = text.find('\n');
    std::string_view line = text.substr(0, lineFeed);
    text.remove_prefix(lineFeed == std::string_view::npos ? text.size() : lineFeed + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++lines;
    if (const std::optional<TKey> key = GameWord(line)) words.push_back(*key);
  }
  return words;
}

void SortAndDropDuplicates(std::vector<TKey>& words) {
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
}

std::string DictionaryText(const std::vector<TKey>& words) {
  std::string text;
  text.reserve(words.size() * (kMaxLetters / 2));
  for (const TKey& key : words) {
    for (std::size_t i = 0; key[i] != 0; ++i) text += LetterChar(key[i]);
    text += '\n';
  }
  return text;
}

bool WriteFile(const char* path, std::string_view text) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

int Convert(const char* inPath, const char* outPath) {
  const std::optional<std::string> input = ReadFile(inPath);
  if (!input) {
    std::fprintf(stderr, "kem-tool dict convert: cannot read %s\n", inPath);
    return 1;
  }
  std::size_t lines = 0;
  std::vector<TKey> words = GameWords(ToCp1250(*input), lines);
  SortAndDropDuplicates(words);
  if (!WriteFile(outPath, DictionaryText(words))) {
    std::fprintf(stderr, "kem-tool dict convert: cannot write %s\n", outPath);
    return 1;
  }
  std::printf("Read %zu lines, kept %zu, dropped %zu.\n", lines, words.size(),
              lines - words.size());
  return 0;
}

}  // namespace

int DictCommand(int argc, char** argv) {
  if (argc != 4 || std::string_view(argv[1]) != "convert") {
    std::fputs("Usage: kem-tool dict convert IN OUT\n", stderr);
    return 2;
  }
  return Convert(argv[2], argv[3]);
}

}  // namespace kem::tool
