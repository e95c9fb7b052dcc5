// kem-tool eval --dict FILE POSITION MOVE [--json]: judges one move as the game does
// when it is submitted (every word looked up) and prints the verdict, the points, the
// game record's line and the words missing from the dictionary.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "rules/move_evaluation.h"
#include "text/cp1250.h"
#include "tools/commands.h"
#include "tools/eval_position.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

constexpr int kBadInput = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "kem-tool eval: %s\n", message.c_str());
  return kBadInput;
}

std::vector<std::string> BadWords(const std::string& list) {
  std::vector<std::string> words;
  std::istringstream in(list);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

void PrintVerdict(const TMoveValue& value, const TGameState& game, bool json) {
  const std::string text = Cp1250ToUtf8(game.MoveText);
  std::string badList;
  for (const std::string& word : BadWords(game.BadWords)) {
    badList += (badList.empty() ? "" : json ? ", " : " ") + (json ? JsonString(word) : Cp1250ToUtf8(word));
  }
  if (json) {
    std::printf("{\"valid\": %s, \"score\": %d, \"text\": %s, \"bad\": [%s]}\n",
                value.Valid ? "true" : "false", value.Score, JsonString(game.MoveText).c_str(),
                badList.c_str());
  } else {
    std::printf("valid: %s\nscore: %d\ntext: %s\nbad: %s\n", value.Valid ? "yes" : "no", value.Score,
                text.c_str(), badList.c_str());
  }
}

}  // namespace

int EvalCommand(int argc, char** argv) {
  const auto args = ParseToolArgs(argc, argv, {"--dict"}, {"--json"});
  if (!args || args->Positional.size() < 2 || !args->Values.contains("--dict")) {
    return Fail("usage: kem-tool eval --dict FILE POSITION MOVE [--json]");
  }
  const std::string& path = args->Positional[0];
  std::string move;  // the words after POSITION, so that both 8h kot and "8h kot" work
  for (std::size_t i = 1; i < args->Positional.size(); ++i) {
    move += (i > 1 ? " " : "") + args->Positional[i];
  }
  TGameState game;
  std::string error;
  if (!ReadPositionFile(path, game, error)) return Fail(error);
  TMoveRecord record;
  if (!ReadMove(move, game, record, error)) return Fail("move \"" + move + "\": " + error);
  const auto words = LoadToolDictionary(args->Values.find("--dict")->second);
  if (!words) return kBadInput;
  PrintVerdict(EvaluateMove(game, record, *words), game, args->Has("--json"));
  return 0;
}

}  // namespace kem::tool
