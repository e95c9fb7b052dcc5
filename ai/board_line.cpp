/*
 * Turns one row or column of the board into the line that a move search walks: a single pass
 * gathers slots, old letters and their points, and the graph is then read up to the first slot.
 */
#include "ai/board_line.h"

#include "rules/word_scan.h"

namespace kem {

void BuildBoardLine(const TComputerPosition& position, const TWordGraph& graph, int x, int y,
                    bool alongRow, int maxTiles, TBoardLine& line) {
  const auto cell = [&](int c) { return alongRow ? FieldIndex(c, y) : FieldIndex(x, c); };
  // Old tiles count their plain value, blanks nothing.
  const auto points = [&](int c) {
    const std::uint8_t kind = position.FieldKinds[cell(c)];
    return kind == kFieldBlankTile ? 0 : LetterPoints(position.Letters[cell(c)], kind);
  };
  // Backs up to the head of the word that the field joins: with old letters in columns 3 and 4 and
  // x = 5, start is 3 and slot 0 gets offset 2.
  int start = alongRow ? x : y;
  while (start > 0 && position.Letters[cell(start - 1)] != 0) --start;
  line = TBoardLine{};
  line.AlongRow = alongRow;
  for (int c = start; c < kBoardSize; ++c) {
    const std::uint8_t letter = position.Letters[cell(c)];
    if (letter != 0) {
      line.Letters[c - start] = letter;
      if (line.Slots == 0) {
        line.LeadPoints += points(c);
      } else {
        ++line.AfterLength[line.Slots - 1];
        line.AfterPoints[line.Slots - 1] += points(c);
      }
      continue;
    }
    // Tested at an empty field, so old letters right after the last slot have already been added
    // to its AfterLength and AfterPoints.
    if (line.Slots == maxTiles) break;
    const int s = line.Slots++;
    line.X[s] = static_cast<std::uint8_t>(alongRow ? c : x);
    line.Y[s] = static_cast<std::uint8_t>(alongRow ? y : c);
    line.Offset[s] = static_cast<std::int8_t>(c - start);
  }
  line.StartNode = graph.Walk(graph.Root(), line.Letters.data());
}

}  // namespace kem
