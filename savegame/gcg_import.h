// A GCG file (see gcg_format.h) replayed through our rules, the dictionary checks
// included, into a saved game. The deal comes from the file's "#kem-seed" when it has
// one; the tiles are then arranged so that every rack the file shows is drawn, and a
// file that shows no racks gets the tiles its moves need.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dictionary/word_store.h"
#include "savegame/game_file.h"

namespace kem {

struct TGcgImport {
  std::optional<TSavedGame> Game;
  int Line = 0;       // the line that stopped the import
  std::string Error;  // "Wiersz 12: ...", Windows-1250
};

// `settings` gives what the file leaves out: the dictionary's name (the list `words`
// holds), the computer's level and the choices outside the game.
TGcgImport ImportGcg(std::string_view text, const TWordStore& words, const TGameSettings& settings);

}  // namespace kem
