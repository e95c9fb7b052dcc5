// kem-tool dict convert --game: the game list, a word list filtered with the
// morphological dictionary (see dictionary/game_word_filter.h).
#pragma once

#include <string>

namespace kem::tool {

struct TGameConvertOptions {
  bool Game = false;
  std::string MorphPath;    // the jar or its polish.dict; empty: the usual places
  std::string DroppedPath;  // where to list the dropped words; empty: nowhere
  std::string InPath;
  std::string OutPath;
};

int GameConvert(const TGameConvertOptions& options);

}  // namespace kem::tool
