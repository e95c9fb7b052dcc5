// A move written the way kem-tool eval reads one, so that what moves and analyse
// print goes back into eval (and best's position files) unchanged.
#pragma once

#include <string>
#include <string_view>

#include "rules/game_state.h"

namespace kem::tool {

// In Windows-1250: "8h kot" (the square and the main word of the record line
// " 8h kot/ok,12", a blank's letter in upper case), "pas", or "wymiana" and the tiles
// `move` marks on `rack` in the order of the exchange row ("wymiana ak?").
std::string MoveNotation(std::string_view recordLine, const TRack& rack, const TMoveRecord& move);

}  // namespace kem::tool
