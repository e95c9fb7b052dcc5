// GCG, the plain-text game record of the open word-game programs, as Kem writes and
// reads it: UTF-8, one line a turn, ">nick: RACK 8H WORD +SCORE TOTAL". A square is the
// row then the column for a word along a row ("8H"), the column then the row for one
// down a column ("H8"); a tile already on the board is "."; a blank's letter is lower
// case on the board and "?" on a rack.
// Our own pragmas carry what GCG lacks and the import uses:
//   #kem-seed N         the seed the game was dealt from: the deal and the first seat
//   #kem-dictionary X   the word list the game was played on
//   #kem-time M G       seconds per move and per game, 0 for no limit
//   #kem-level N        the computer's level, 1..6
//   #kem-computer S     seat S was played by the computer (one line a seat)
// "#playerN" is seat N (1..4) of ours; "#rackN" the rack of seat N in a game not over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/game_state.h"

namespace kem {

inline constexpr std::string_view kGcgSeed = "#kem-seed";
inline constexpr std::string_view kGcgDictionary = "#kem-dictionary";
inline constexpr std::string_view kGcgTime = "#kem-time";
inline constexpr std::string_view kGcgLevel = "#kem-level";
inline constexpr std::string_view kGcgComputer = "#kem-computer";

// A tile in UTF-8: a letter in upper case, a blank on the board as its letter in lower
// case, a blank on a rack as "?".
std::string GcgTile(std::uint8_t tile, bool blankLetter = false);

// The tiles of a rack in the alphabet's order, blanks last.
std::string GcgRack(const TRack& rack);

// "8H" for a word along row 8 from column H, "H8" for one down column H.
std::string GcgSquare(int x, int y, bool alongRow);

}  // namespace kem
