// A saved game as GCG (see gcg_format.h), for the programs and sites that read it.
#pragma once

#include <string>

#include "savegame/game_file.h"

namespace kem {

// The whole record in UTF-8: the pragmas, a line for every move carried out (a move
// our rules refused is kept only as the pass it became), and for an ended game the
// racks left, so that each seat's last total is its final score; for a game not
// over, "#rackN" with each rack.
std::string ExportGcg(const TSavedGame& saved);

}  // namespace kem
