// How moves are written in the game record: squares and words (Windows-1250).
#pragma once

#include <string>
#include <string_view>

#include "rules/word_scan.h"

namespace kem {

// The four-character square of a word's first field plus a space: " 8h " for a
// word along row 8 from column h, " h8 " along column h; no leading space from row 10.
std::string SquareText(int x, int y, Axis axis);

// The word in lower case, a letter standing on a blank in upper case ('?' for a blank
// whose letter is not chosen yet, which only the preview meets).
std::string RecordWordText(const TScannedWord& word);

// The word in lower case throughout (as the bad-word list writes it).
std::string LowerWordText(const TScannedWord& word);

// A move's record line as a list of moves shows it, without its leading space or
// colon and without its score: " 8h kot/ok,12" -> "8h kot/ok", ": pas" -> "pas".
std::string MoveLineText(std::string_view line);

}  // namespace kem
