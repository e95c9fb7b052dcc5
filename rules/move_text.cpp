#include "rules/move_text.h"

#include <algorithm>

namespace kem {

std::string SquareText(int x, int y, Axis axis) {
  const std::string row = std::to_string(y + 1);
  const char column = static_cast<char>('a' + x);
  std::string square = y + 1 < 10 ? " " : "";
  square += axis == Axis::X ? row + column : column + row;
  return square + " ";
}

std::string RecordWordText(const TScannedWord& word) {
  std::string text;
  for (int i = 0; i < word.Length; ++i) {
    const std::uint8_t letter = word.Letters[i];
    if (letter == kUnsetBlank) text += '?';
    else text += word.Blank[i] ? LetterUpperChar(letter) : LetterChar(letter);
  }
  return text;
}

std::string LowerWordText(const TScannedWord& word) {
  std::string text;
  for (int i = 0; i < word.Length; ++i) text += LetterChar(word.Letters[i]);
  return text;
}

std::string MoveLineText(std::string_view line) {
  const std::size_t start = std::min(line.find_first_not_of(" :"), line.size());
  const std::size_t comma = line.rfind(',');
  return std::string(line.substr(start, comma == std::string_view::npos || comma < start ? std::string_view::npos
                                                                                          : comma - start));
}

}  // namespace kem
