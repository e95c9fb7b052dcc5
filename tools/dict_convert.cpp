// kem-tool dict convert [--game ...] IN OUT: turns a word list (UTF-8 or Windows-1250,
// one word a line) into the game's dictionary file: only words of 2..15 lower-case
// letters of the alphabet (capitals mark proper nouns and abbreviations, which are no
// game words), without duplicates, in CompareWords order, Windows-1250 with LF line
// ends. --game filters the words further (dict_game.cpp).
// kem-tool dict prepare LIST: the word image and graph of a list made for a server or
// for every user of the computer, beside the list, where its readers look for them.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/commands.h"
#include "tools/dict_game.h"
#include "tools/tool_support.h"
#include "tools/word_list.h"

namespace kem::tool {
namespace {

constexpr const char kUsage[] =
    "Usage: kem-tool dict convert IN OUT\n"
    "       kem-tool dict convert --game [--morph FILE] [--dropped FILE] IN OUT\n"
    "       kem-tool dict prepare LIST\n";

int Prepare(const char* listPath) {
  const std::shared_ptr<TWordStore> words = LoadToolDictionary(listPath, ToolCaches::BesideTheList);
  return words && ToolWordGraph(*words) ? 0 : 1;
}

int Convert(const char* inPath, const char* outPath) {
  const std::optional<std::string> input = ReadFile(inPath);
  if (!input) {
    std::fprintf(stderr, "kem-tool dict convert: cannot read %s\n", inPath);
    return 1;
  }
  std::size_t lines = 0;
  const std::vector<TKey> words = GameWords(ToCp1250(*input), lines);
  if (!WriteFile(outPath, DictionaryText(words))) {
    std::fprintf(stderr, "kem-tool dict convert: cannot write %s\n", outPath);
    return 1;
  }
  std::printf("Read %zu lines, kept %zu, dropped %zu.\n", lines, words.size(),
              lines - words.size());
  return 0;
}

// The options of --game; false on anything it does not know.
bool ReadGameOptions(int argc, char** argv, int& at, TGameConvertOptions& options) {
  for (; at < argc && std::string_view(argv[at]).starts_with("--"); ++at) {
    const std::string_view option = argv[at];
    if (option == "--game") {
      options.Game = true;
    } else if ((option == "--morph" || option == "--dropped") && at + 1 < argc) {
      (option == "--morph" ? options.MorphPath : options.DroppedPath) = argv[++at];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int DictCommand(int argc, char** argv) {
  TGameConvertOptions options;
  int at = 2;
  if (argc == 3 && std::string_view(argv[1]) == "prepare") return Prepare(argv[2]);
  if (argc < 2 || std::string_view(argv[1]) != "convert" || !ReadGameOptions(argc, argv, at, options) ||
      argc - at != 2 || (!options.Game && (!options.MorphPath.empty() || !options.DroppedPath.empty()))) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!options.Game) return Convert(argv[at], argv[at + 1]);
  options.InPath = argv[at];
  options.OutPath = argv[at + 1];
  return GameConvert(options);
}

}  // namespace kem::tool
