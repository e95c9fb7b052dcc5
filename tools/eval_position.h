// The text forms that kem-tool eval reads: a POSITION file and a MOVE in the game
// record's notation. Both are UTF-8; errors are plain English for the command line.
#pragma once

#include <string>
#include <string_view>

#include "rules/game_state.h"

namespace kem::tool {

// Lines 1..15: board rows y = 0..14 of 15 characters ('.' empty, a lower-case letter a
// tile, an upper-case letter a blank standing for it); line 16: the rack in slot order
// (lower-case letters, '?' a blank, '-' an empty slot; missing slots are empty); then
// optionally "bag N" and "exchanges N". Lines starting with '#' are comments. Fills
// `game` with seat 1 to move; false with `error` set when the text is malformed.
bool ReadPosition(std::string_view text, TGameState& game, std::string& error);

// ReadPosition of the file at `path`; the error names the file.
bool ReadPositionFile(const std::string& path, TGameState& game, std::string& error);

// "pas", "wymiana LETTERS" (rack letters, '?' a blank), or a square and a word: "8h kot"
// along row 8 from column h, "h8 kot" along column h; an upper-case letter is a blank.
// Fields already holding a tile must hold that letter; every other field takes the
// tile from the lowest rack slot holding it. Fills `record` for the current seat.
bool ReadMove(std::string_view text, const TGameState& game, TMoveRecord& record,
              std::string& error);

}  // namespace kem::tool
