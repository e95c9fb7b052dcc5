// Positions for comparing move generators: boards of games a generator plays against
// itself from shuffled bags, and random racks. Shared by the tests and the benchmarks.
#pragma once

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "ai/computer_turn.h"
#include "text/alphabet.h"

namespace kem::test {

inline TComputerPosition EmptyPosition() {
  TComputerPosition position;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) position.FieldKinds[FieldIndex(x, y)] = LayoutFieldKind(x, y);
  }
  position.Rack.fill(kNoTile);
  return position;
}

// The 98 lettered tiles.
inline std::vector<std::uint8_t> LetterBag() {
  std::vector<std::uint8_t> bag;
  for (std::uint8_t code = 1; code <= kLetterCount; ++code) bag.insert(bag.end(), TileCount(code), code);
  return bag;
}

// Lays the move's tiles on the board and takes them from the rack; false for no laying move.
inline bool ApplyLayingMove(TComputerPosition& position, const TMoveRecord& move) {
  bool laid = false;
  for (int i = 0; i < kRackSize; ++i) {
    const TMoveSlot& slot = move.Slots[i];
    if (slot.State != kSlotOnBoard) continue;
    const int cell = FieldIndex(slot.X, slot.Y);
    const bool blank = position.Rack[i] == kBlank;
    position.Letters[cell] = blank ? move.BlankLetters[i] : position.Rack[i];
    position.FieldKinds[cell] = blank ? kFieldBlankTile : kFieldLetterTile;
    position.Rack[i] = kNoTile;
    laid = true;
  }
  return laid;
}

using TMoveChooser = std::function<TMoveRecord(const TComputerPosition&)>;

// The board after every laying move of `games` games; a player that cannot lay puts
// its tiles back, and a game ends after three such turns in a row.
inline std::vector<TComputerPosition> SelfPlayBoards(const TMoveChooser& choose, std::mt19937& random, int games) {
  std::vector<TComputerPosition> boards;
  for (int game = 0; game < games; ++game) {
    TComputerPosition position = EmptyPosition();
    std::vector<std::uint8_t> bag = LetterBag();
    std::shuffle(bag.begin(), bag.end(), random);
    for (int failures = 0; failures < 3;) {
      for (std::uint8_t& tile : position.Rack) {
        if (tile == kNoTile && !bag.empty()) {
          tile = bag.back();
          bag.pop_back();
        }
      }
      if (ApplyLayingMove(position, choose(position))) {
        boards.push_back(position);
        failures = 0;
        continue;
      }
      ++failures;
      for (std::uint8_t& tile : position.Rack) {
        if (tile != kNoTile) bag.insert(bag.begin() + random() % (bag.size() + 1), tile);
        tile = kNoTile;
      }
    }
  }
  return boards;
}

// `tiles` letters drawn by tile frequency, the rest of the rack empty, `blanks` of them
// turned into blanks in random slots, and now and then (when `gaps`) a few slots
// emptied, as near the end of a game.
inline TRack RandomRack(std::mt19937& random, int blanks, bool gaps, int tiles = kRackSize) {
  std::vector<std::uint8_t> bag = LetterBag();
  std::shuffle(bag.begin(), bag.end(), random);
  TRack rack;
  rack.fill(kNoTile);
  for (int i = 0; i < tiles; ++i) rack[i] = bag[i];
  std::shuffle(rack.begin(), rack.end(), random);
  for (int b = 0; b < blanks && b < tiles;) {
    std::uint8_t& tile = rack[random() % kRackSize];
    if (tile != kBlank && tile != kNoTile) {
      tile = kBlank;
      ++b;
    }
  }
  if (gaps && random() % 8 == 0) {
    for (int e = 1 + static_cast<int>(random() % 3); e > 0; --e) rack[random() % kRackSize] = kNoTile;
  }
  return rack;
}

}  // namespace kem::test
