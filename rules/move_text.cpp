/*
 * Writes squares and words in the notation of the game record and reads them back. The order of
 * row and column carries the direction of the word, so SquareText and ReadSquare must agree on it.
 * MoveWordFields takes the text that MoveLineText leaves, reads its square and walks the word from
 * there.
 */
#include "rules/move_text.h"

#include <algorithm>
#include <charconv>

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
  // A line of nothing but spaces and colons gives npos, which std::min turns into the line's size,
  // since substr throws for a start beyond the end.
  const std::size_t start = std::min(line.find_first_not_of(" :"), line.size());
  const std::size_t comma = line.rfind(',');
  return std::string(line.substr(start, comma == std::string_view::npos || comma < start ? std::string_view::npos
                                                                                          : comma - start));
}

bool ReadSquare(std::string_view text, TSquare& square) {
  if (text.size() < 2) return false;
  const bool rowFirst = text[0] >= '0' && text[0] <= '9';
  const std::string_view digits = rowFirst ? text.substr(0, text.size() - 1) : text.substr(1);
  const char column = rowFirst ? text.back() : text[0];
  int row = 0;
  const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
  // from_chars stops quietly at the first character that is no digit, so the end is compared too:
  // "8xh" leaves "8x" and is refused.
  if (failure != std::errc() || end != digits.data() + digits.size() ||
      row < 1 || row > kBoardSize || column < 'a' || column > 'o') {
    return false;
  }
  square = {column - 'a', row - 1, rowFirst};
  return true;
}

std::vector<int> MoveWordFields(std::string_view moveText) {
  const std::size_t space = moveText.find(' ');
  TSquare square;
  if (space == std::string_view::npos || !ReadSquare(moveText.substr(0, space), square)) return {};
  // For "8h kot/ok" the space is at 2 and the slash at 6, so 3 characters are taken. Without a
  // slash the count stays huge and substr cuts it at the end of the text.
  const std::string_view word = moveText.substr(space + 1, moveText.find('/', space) - space - 1);
  std::vector<int> fields;
  for (std::size_t n = 0; n < word.size(); ++n) {
    const int x = square.X + (square.AlongRow ? static_cast<int>(n) : 0);
    const int y = square.Y + (square.AlongRow ? 0 : static_cast<int>(n));
    // One bad character or a field past the edge drops the whole list, so a caller never gets part
    // of a word.
    if (x >= kBoardSize || y >= kBoardSize || LetterCode(static_cast<unsigned char>(word[n])) == 0) return {};
    fields.push_back(FieldIndex(x, y));
  }
  return fields;
}

}  // namespace kem
