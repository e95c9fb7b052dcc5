// kem-tool eval --dict FILE POSITION MOVE [--json]: judges one move as the game does
// when it is submitted (every word looked up) and prints the verdict, the points, the
// game record's line and the words missing from the dictionary.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/load_dictionary.h"
#include "rules/move_evaluation.h"
#include "text/cp1250.h"
#include "tools/commands.h"
#include "tools/eval_position.h"

namespace kem::tool {
namespace {

constexpr int kBadInput = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "kem-tool eval: %s\n", message.c_str());
  return kBadInput;
}

// Keeps what the loader logs; the command prints it only when the load fails.
class TQuietLoad final : public TDictionaryHost, public TMessageLog {
 public:
  TMessageLog& Log() override { return *this; }
  void RepaintMenu() override {}
  void ShowMessage(std::string_view text) override { AddMessage(text, MessageColor::Blue); }
  void RefreshMenu() override {}
  void AddMessage(std::string_view text, MessageColor) override {
    lines_ += Cp1250ToUtf8(text) + "\n";
  }
  const std::string& Lines() const { return lines_; }

 private:
  std::string lines_;
};

struct TArguments {
  std::string Dictionary;
  std::string Position;
  std::string Move;  // the words after POSITION, joined by spaces
  bool Json = false;
};

bool ParseArguments(int argc, char** argv, TArguments& args) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json") {
      args.Json = true;
    } else if (arg == "--dict" && i + 1 < argc) {
      args.Dictionary = argv[++i];
    } else {
      positional.push_back(arg);
    }
  }
  if (args.Dictionary.empty() || positional.size() < 2) return false;
  args.Position = positional[0];
  for (std::size_t i = 1; i < positional.size(); ++i) {
    args.Move += (i > 1 ? " " : "") + positional[i];
  }
  return true;
}

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  text = contents.str();
  return static_cast<bool>(in);
}

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::vector<std::string> BadWords(const std::string& list) {
  std::vector<std::string> words;
  std::istringstream in(Cp1250ToUtf8(list));
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

void PrintVerdict(const TMoveValue& value, const TGameState& game, bool json) {
  const std::string text = Cp1250ToUtf8(game.MoveText);
  const std::vector<std::string> bad = BadWords(game.BadWords);
  std::string badList;
  for (const std::string& word : bad) {
    badList += (badList.empty() ? "" : json ? ", " : " ") + (json ? JsonString(word) : word);
  }
  if (json) {
    std::printf("{\"valid\": %s, \"score\": %d, \"text\": %s, \"bad\": [%s]}\n",
                value.Valid ? "true" : "false", value.Score, JsonString(text).c_str(), badList.c_str());
  } else {
    std::printf("valid: %s\nscore: %d\ntext: %s\nbad: %s\n", value.Valid ? "yes" : "no", value.Score,
                text.c_str(), badList.c_str());
  }
}

}  // namespace

int EvalCommand(int argc, char** argv) {
  TArguments args;
  if (!ParseArguments(argc, argv, args)) {
    return Fail("usage: kem-tool eval --dict FILE POSITION MOVE [--json]");
  }
  std::string text, error;
  if (!ReadText(args.Position, text)) return Fail("cannot read the position file " + args.Position);
  TGameState game;
  if (!ReadPosition(text, game, error)) return Fail(args.Position + ": " + error);
  TMoveRecord record;
  if (!ReadMove(args.Move, game, record, error)) return Fail("move \"" + args.Move + "\": " + error);
  TWordStore words;
  TQuietLoad load;
  if (!LoadDictionary(args.Dictionary, words, load)) {
    return Fail("cannot load the dictionary " + args.Dictionary + "\n" + load.Lines());
  }
  const TMoveValue value = EvaluateMove(game, record, words);
  PrintVerdict(value, game, args.Json);
  return 0;
}

}  // namespace kem::tool
