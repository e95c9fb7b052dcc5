// One line of the board as the computer's search reads it: from the first letter of
// the word that an empty field would join, the empty fields that may take the tiles
// of one move (at most MaxTiles) and the old letters around them.
#pragma once

#include <array>
#include <cstdint>

#include "ai/computer_turn.h"
#include "dictionary/word_graph.h"
#include "text/alphabet.h"

namespace kem {

struct TBoardLine {
  bool AlongRow = true;
  int Slots = 0;                                    // empty fields in line order
  std::array<std::uint8_t, kRackSize> X{};
  std::array<std::uint8_t, kRackSize> Y{};
  std::array<std::int8_t, kRackSize> Offset{};      // of each slot in Letters
  std::array<std::int8_t, kRackSize> AfterLength{}; // old letters right after each slot
  std::array<std::int32_t, kRackSize> AfterPoints{};
  std::array<std::uint8_t, kBoardSize + 1> Letters{};  // old letters; 0 on every empty field
  std::int32_t LeadPoints = 0;                      // old letters before the first slot
  std::uint32_t StartNode = kNoNode;                // the graph after those letters
};

// The line through the empty field (x, y); its first slot is (x, y).
void BuildBoardLine(const TComputerPosition& position, const TWordGraph& graph, int x, int y,
                    bool alongRow, int maxTiles, TBoardLine& line);

// The graph after reading the old letters that follow slot s from `node`, the node
// of the letter laid there: kNoNode when no word begins so.
inline std::uint32_t AfterOldLetters(const TWordGraph& graph, const TBoardLine& line, std::uint32_t node, int s) {
  for (int i = line.Offset[s] + 1; node != kNoNode && line.Letters[i] != 0; ++i) {
    node = graph.Child(node, line.Letters[i]);
  }
  return node;
}

// The graph after laying `letter` on slot s and reading the old letters after it.
inline std::uint32_t AfterSlot(const TWordGraph& graph, const TBoardLine& line, std::uint32_t node, int s,
                               std::uint8_t letter) {
  return AfterOldLetters(graph, line, graph.Child(node, letter), s);
}

}  // namespace kem
