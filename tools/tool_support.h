// What the kem-tool subcommands share: reading their options, loading the game
// dictionary, and writing UTF-8 JSON.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_graph.h"
#include "dictionary/word_store.h"
#include "savegame/game_file.h"

namespace kem::tool {

// "--name value" options, "--flag" options and positional arguments.
struct TToolArgs {
  std::map<std::string, std::string, std::less<>> Values;
  std::vector<std::string> Flags;
  std::vector<std::string> Positional;

  bool Has(std::string_view flag) const;
  // The option's whole-number value within min..max; nullopt when it is missing and
  // has no default, or is not such a number (with a message on stderr).
  std::optional<long long> Number(std::string_view name, long long min, long long max,
                                  std::optional<long long> fallback = std::nullopt) const;
};

// Splits argv[1..] by the names it knows; an unknown "--" option or a missing value
// is an error on stderr (nullopt).
std::optional<TToolArgs> ParseToolArgs(int argc, char** argv,
                                       std::initializer_list<std::string_view> valued,
                                       std::initializer_list<std::string_view> flags);

// The whole file; nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

// Where the word image and graph of a loaded list are kept: the user's cache folder,
// under a name of that list; beside a list made for a server or for every user.
enum class ToolCaches { InTheCacheFolder, BesideTheList };

// The dictionary file loaded with the game's own loader (a match lends it to its games);
// its failure is on stderr.
std::shared_ptr<TWordStore> LoadToolDictionary(const std::string& path,
                                               ToolCaches caches = ToolCaches::InTheCacheFolder);

// The word graph of the tool's dictionary, from its cache or built; nullopt, with a
// message on stderr, when the words are not in order.
std::optional<TWordGraph> ToolWordGraph(const TWordStore& words);

// What the commands on a saved game read: "--dict FILE GAMEFILE [--json]".
struct TToolGameInput {
  TSavedGame Game;
  std::shared_ptr<TWordStore> Words;
  bool Json = false;
};

// Reads the command line of `command`, its saved game and its dictionary: 0, or the
// exit code with its message on stderr (1 for a game file that cannot be used, 2 for
// the rest).
int ReadToolGameInput(int argc, char** argv, std::string_view command, TToolGameInput& input);

// A JSON string literal of Windows-1250 text, as UTF-8.
std::string JsonString(std::string_view cp1250);

}  // namespace kem::tool
