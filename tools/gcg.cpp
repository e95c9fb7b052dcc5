// kem-tool gcg export GAMEFILE: a saved game as GCG on stdout.
// kem-tool gcg import --dict FILE GCGFILE OUT.kemgra: a GCG file replayed through our
// rules on the dictionary FILE and written as a saved game; a line the rules refuse
// is told with its number and reason (exit 1), and nothing is written.
#include <cstdio>
#include <string>

#include "savegame/gcg_export.h"
#include "savegame/gcg_import.h"
#include "text/cp1250.h"
#include "tools/commands.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

// The level a game gets when its file does not name one: selfplay's.
constexpr std::uint8_t kDefaultLevel = 2;

int Usage() {
  std::fputs("usage: kem-tool gcg export GAMEFILE\n"
             "       kem-tool gcg import --dict FILE GCGFILE OUT.kemgra\n",
             stderr);
  return 2;
}

int Export(int argc, char** argv) {
  const auto args = ParseToolArgs(argc, argv, {}, {});
  if (!args || args->Positional.size() != 1) return Usage();
  const TGameFileRead read = ReadGameFile(args->Positional[0]);
  if (!read.Game) {
    std::fprintf(stderr, "%s: %s\n", args->Positional[0].c_str(), Cp1250ToUtf8(read.Error).c_str());
    return 1;
  }
  std::fputs(ExportGcg(*read.Game).c_str(), stdout);
  return 0;
}

int Import(int argc, char** argv) {
  const auto args = ParseToolArgs(argc, argv, {"--dict"}, {});
  if (!args || args->Positional.size() != 2 || !args->Values.contains("--dict")) return Usage();
  const std::string& source = args->Positional[0];
  const std::string& target = args->Positional[1];
  const std::optional<std::string> text = ReadTextFile(source);
  if (!text) {
    std::fprintf(stderr, "cannot read %s\n", source.c_str());
    return 1;
  }
  const std::string& dictionary = args->Values.find("--dict")->second;
  const auto words = LoadToolDictionary(dictionary);
  if (!words) return 2;
  TGameSettings settings;
  settings.Dictionary.Set(dictionary);
  settings.CPULevel = kDefaultLevel;
  const TGcgImport imported = ImportGcg(*text, *words, settings);
  if (!imported.Game) {
    std::fprintf(stderr, "%s: %s\n", source.c_str(), Cp1250ToUtf8(imported.Error).c_str());
    return 1;
  }
  if (!WriteGameFile(target, *imported.Game)) {
    std::fprintf(stderr, "cannot write %s\n", target.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int GcgCommand(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string what = argv[1];
  if (what == "export") return Export(argc - 1, argv + 1);
  if (what == "import") return Import(argc - 1, argv + 1);
  return Usage();
}

}  // namespace kem::tool
