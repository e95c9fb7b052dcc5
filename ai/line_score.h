// What the searches along one board line know of a move's score while its tiles go
// down: each empty field's premiums and word across, the running sums, and a ceiling
// above which no extension of a partial move can score.
#pragma once

#include <array>
#include <cstdint>

#include "ai/board_line.h"
#include "ai/cross_checks.h"
#include "rules/game_state.h"

namespace kem {

// What the search needs of a slot's field, worked out once per line.
struct TSlotField {
  std::uint8_t Kind = 0;
  std::int32_t WordMultiplier = 1;
  std::int32_t LetterMultiplier = 1;  // the most it may multiply a letter's value
  const TCrossCheck* Check = nullptr;
};

// Each slot's field, and whether a move up to the slot touches the board (an old
// tile in its word or across, or the centre). Returns the first slot that touches,
// line.Slots when none does.
int LineFields(const TBoard& fieldKinds, const TCrossChecks& cross, const TBoardLine& line,
               std::array<TSlotField, kRackSize>& fields, std::array<bool, kRackSize>& touches);

// Running sums of a partial move along the line.
struct TLineSums {
  std::int32_t Main = 0;        // letter points of the main word
  std::int32_t Multiplier = 1;  // its word multiplier
  std::int32_t Cross = 0;       // finished cross words
};

// The sums after a tile worth `points` (0 for a blank) is laid on `field`, with the
// points of the old tiles that follow it in the line up to the next free field.
inline void AddLaidTile(TLineSums& sums, const TSlotField& field, std::int32_t points,
                        std::int32_t afterPoints) {
  sums.Main += points + afterPoints;
  sums.Multiplier *= field.WordMultiplier;
  if (field.Check->HasWord) sums.Cross += (field.Check->OldPoints + points) * field.WordMultiplier;
}

// The values of the tiles that may still be laid, highest first.
struct TFreeValues {
  std::array<std::int32_t, kRackSize> Values{};
  int Count = 0;
};

// Above what no move can score that lays the tiles of slots 0..s-1 as now and more
// from slot s on, where `reach` is the most letters that can follow to the end of a
// word: as many free tiles as the line and the reach allow, each field's letter
// bonus counted as triple, the highest values paired with the fields that pay most.
// 0 when no tile can follow.
std::int32_t ScoreCeiling(const TBoardLine& line, const std::array<TSlotField, kRackSize>& fields, int s, int reach,
                          const TLineSums& sums, const TFreeValues& free);

}  // namespace kem
