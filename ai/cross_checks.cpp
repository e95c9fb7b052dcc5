/*
 * For each empty field and both line directions, the tiles touching it crosswise are gathered as
 * two letter strings with a 0 in the gap between them. The part before the gap is walked once in
 * the word graph, then each letter open there is tried with the part after it.
 */
#include "ai/cross_checks.h"

#include <bit>

#include "ai/computer_word.h"
#include "rules/word_scan.h"

namespace kem {
namespace {

// The cross word's letters around (x, y) along the other axis of a line, the field
// itself left 0 at `at`; false when no tile lies next to it.
bool CrossWord(const TComputerPosition& position, int x, int y, bool alongRow,
               std::array<std::uint8_t, kBoardSize + 1>& word, int& at, std::int32_t& oldPoints) {
  const auto field = [&](int c) { return alongRow ? FieldIndex(x, c) : FieldIndex(c, y); };
  const int own = alongRow ? y : x;
  int start = own;
  while (start > 0 && position.Letters[field(start - 1)] != 0) --start;
  int length = 0;
  oldPoints = 0;
  // The field itself is let through although empty, so the run bridges it: with tiles at 3, 4 and
  // 6 around field 5, start is 3, at is 2 and length is 4.
  for (int c = start; c < kBoardSize && (c == own || position.Letters[field(c)] != 0); ++c) {
    const std::uint8_t letter = position.Letters[field(c)];
    word[length++] = letter;
    if (c != own && position.FieldKinds[field(c)] != kFieldBlankTile) {
      oldPoints += LetterPoints(letter, position.FieldKinds[field(c)]);
    }
  }
  word[length] = 0;
  at = own - start;
  return length > 1;
}

TCrossCheck CheckField(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                       int x, int y, bool alongRow) {
  TCrossCheck check;
  std::array<std::uint8_t, kBoardSize + 1> word{};
  int at = 0;
  check.HasWord = CrossWord(position, x, y, alongRow, word, at, check.OldPoints);
  if (!check.HasWord) return check;
  // From here letters must earn their bit; a field with no neighbour has returned with all bits
  // set.
  check.Allowed = 0;
  const std::uint32_t before = graph.Walk(graph.Root(), word.data());
  if (before == kNoNode) return check;
  for (std::uint32_t letters = graph.Letters(before); letters != 0; letters &= letters - 1) {
    const auto letter = static_cast<std::uint8_t>(std::countr_zero(letters) + 1);
    const std::uint32_t end = graph.Walk(graph.Child(before, letter), word.data() + at + 1);
    if (end == kNoNode || !graph.EndsWord(end)) continue;
    word[at] = letter;
    // The gap must be filled first, as the test reads only up to the first 0.
    if (!disabledWords || !IsDisallowedWord(word.data())) check.Allowed |= LetterBit(letter);
    word[at] = 0;
  }
  return check;
}

}  // namespace

void ComputeCrossChecks(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                        TCrossChecks& checks) {
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      const int cell = FieldIndex(x, y);
      // Entries of occupied fields keep whatever `checks` held before.
      if (position.Letters[cell] != 0) continue;
      checks[0][cell] = CheckField(position, graph, disabledWords, x, y, true);
      checks[1][cell] = CheckField(position, graph, disabledWords, x, y, false);
    }
  }
}

}  // namespace kem
