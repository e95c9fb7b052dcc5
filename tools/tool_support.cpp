/*
 * Shared groundwork for the subcommands: splits the command line, checks numbers, loads the
 * dictionary and escapes JSON. ReadToolGameInput chains these for commands on a saved game:
 * arguments first, then the game file, then the dictionary. Failures are reported on stderr where
 * they are found, except in ReadTextFile, and come back as an empty optional, a null pointer or an
 * exit code. A caller therefore only has to stop, without printing a second message.
 */
#include "tools/tool_support.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "dictionary/load_dictionary.h"
#include "dictionary/prepare_dictionary.h"
#include "dictionary/word_graph_cache.h"
#include "settings/user_folders.h"
#include "text/cp1250.h"

namespace kem::tool {
namespace {

bool Contains(std::initializer_list<std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps the loader's log lines; they are shown only when the load fails.
class TQuietLoad final : public TDictionaryHost, private TMessageLog {
 public:
  // The object is its own log, so messages shown to the user and lines logged by the loader land
  // in the same buffer, in the order they came.
  TMessageLog& Log() override { return *this; }
  void RepaintMenu() override {}
  void ShowMessage(std::string_view text) override { AddMessage(text, MessageColor::Blue); }
  void RefreshMenu() override {}
  const std::string& Lines() const { return lines_; }

 private:
  void AddMessage(std::string_view text, MessageColor) override {
    lines_ += Cp1250ToUtf8(text) + "\n";
  }
  std::string lines_;
};

// The user's cache folder, not beside a list that may be anyone's (a list root
// names would get root's files in a user's folder); beside it only without a home.
std::string ToolCacheBase(const std::string& path) {
  const std::filesystem::path folder = FindUserFolders().Cache;
  // An empty result is the same value that LoadToolDictionary passes for BesideTheList, so a
  // folder that cannot be made leads to the same behaviour.
  if (!MakeUserFolder(folder)) return {};
  return KeyedCacheBase(folder, path).string();
}

}  // namespace

bool TToolArgs::Has(std::string_view flag) const {
  return std::find(Flags.begin(), Flags.end(), flag) != Flags.end();
}

// The fallback is returned as it is, without a check against min and max. Since nullopt stands for
// both a missing and a bad value, a caller with a fallback that gets nullopt knows the value was
// bad.
std::optional<long long> TToolArgs::Number(std::string_view name, long long min, long long max,
                                           std::optional<long long> fallback) const {
  const auto it = Values.find(name);
  if (it == Values.end()) {
    if (!fallback) std::fprintf(stderr, "missing %.*s\n", static_cast<int>(name.size()), name.data());
    return fallback;
  }
  const std::string& text = it->second;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12x" parses as 12 and only the
  // comparison with the end of the text rejects it. A number too large for long long sets the
  // error, as does an empty text.
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    std::fprintf(stderr, "%.*s must be a number %lld..%lld\n", static_cast<int>(name.size()),
                 name.data(), min, max);
    return std::nullopt;
  }
  return value;
}

std::optional<TToolArgs> ParseToolArgs(int argc, char** argv,
                                       std::initializer_list<std::string_view> valued,
                                       std::initializer_list<std::string_view> flags) {
  TToolArgs args;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Only a double dash marks an option, so "-5" on its own is a positional argument.
    if (!arg.starts_with("--")) {
      args.Positional.emplace_back(arg);
    } else if (Contains(flags, arg)) {
      args.Flags.emplace_back(arg);
    } else if (Contains(valued, arg) && i + 1 < argc) {
      // The next argument is taken whatever it looks like: "--dict --json" stores "--json" as the
      // value of --dict. A repeated option keeps its last value. When nothing follows the option,
      // the test on i fails and the error branch below handles it.
      args.Values[std::string(arg)] = argv[++i];
    } else {
      std::fprintf(stderr, "unknown option or missing value: %s\n", argv[i]);
      return std::nullopt;
    }
  }
  return args;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The stream is binary, so CR LF line ends reach the caller unchanged.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

int ReadToolGameInput(int argc, char** argv, std::string_view command, TToolGameInput& input) {
  const auto args = ParseToolArgs(argc, argv, {"--dict"}, {"--json"});
  if (!args || args->Positional.size() != 1 || !args->Values.contains("--dict")) {
    std::fprintf(stderr, "usage: kem-tool %.*s --dict FILE GAMEFILE [--json]\n", static_cast<int>(command.size()),
                 command.data());
    return 2;
  }
  // The game file is read before the dictionary, so an unusable game is reported without loading
  // the word list.
  TGameFileRead read = ReadGameFile(args->Positional[0]);
  if (!read.Game) {
    std::fprintf(stderr, "%s: %s\n", args->Positional[0].c_str(), Cp1250ToUtf8(read.Error).c_str());
    return 1;
  }
  input.Game = std::move(*read.Game);
  input.Words = LoadToolDictionary(args->Values.find("--dict")->second);
  input.Json = args->Has("--json");
  // When the dictionary fails, input.Game is already filled; callers must go by the exit code and
  // not by the contents of input.
  return input.Words ? 0 : 2;
}

std::shared_ptr<TWordStore> LoadToolDictionary(const std::string& path, ToolCaches caches) {
  auto store = std::make_shared<TWordStore>();
  TQuietLoad load;
  const std::string cacheBase = caches == ToolCaches::BesideTheList ? std::string() : ToolCacheBase(path);
  if (LoadDictionary(path, *store, load, cacheBase)) return store;
  std::fprintf(stderr, "cannot load the dictionary %s\n%s", path.c_str(), load.Lines().c_str());
  return nullptr;
}

std::optional<TWordGraph> ToolWordGraph(const TWordStore& words) {
  std::optional<TWordGraph> graph = WordGraphFor(words);
  if (!graph) std::fputs("the dictionary's words are not in order\n", stderr);
  return graph;
}

std::string JsonString(std::string_view cp1250) {
  std::string json = "\"";
  for (const char c : Cp1250ToUtf8(cp1250)) {
    if (c == '"' || c == '\\') json += '\\';
    // The cast matters where char is signed: the bytes of a multi-byte UTF-8 letter would be
    // negative there, count as below 0x20 and be escaped one by one.
    if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      json += escaped;
      continue;
    }
    json += c;
  }
  return json + '"';
}

}  // namespace kem::tool
