// How moves are written in the game record: squares and words (Windows-1250).
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// A square as the record writes it, read back: "8h" is row 8, column h, the word along
// the row; "h8" the same field, the word down the column. X and Y count from 0.
struct TSquare {
  int X = 0;
  int Y = 0;
  bool AlongRow = true;
};
bool ReadSquare(std::string_view text, TSquare& square);

// The fields (FieldIndex) of the first word of a move as MoveLineText writes it
// ("8h kot/ok": 8h, 8i, 8j); none for a pass, an exchange or anything unreadable.
std::vector<int> MoveWordFields(std::string_view moveText);

}  // namespace kem
