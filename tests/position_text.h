// A computer's position as a POSITION file of kem-tool best and endgame, for the tests
// and benchmarks that hand end games to the tool.
#pragma once

#include <string>

#include "ai/computer_turn.h"
#include "text/cp1250.h"

namespace kem::test {

// UTF-8, with "bag 0": the tool takes the unseen tiles for the opponent's rack.
inline std::string PositionText(const TComputerPosition& position) {
  std::string text;
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      const int cell = FieldIndex(x, y);
      const std::uint8_t letter = position.Letters[cell];
      if (letter == 0) {
        text += '.';
      } else {
        text += position.FieldKinds[cell] == kFieldBlankTile ? LetterUpperChar(letter) : LetterChar(letter);
      }
    }
    text += '\n';
  }
  for (const std::uint8_t tile : position.Rack) {
    if (tile != kNoTile) text += tile == kBlank ? '?' : LetterChar(tile);
  }
  return Cp1250ToUtf8(text + "\nbag 0\n");
}

}  // namespace kem::test
