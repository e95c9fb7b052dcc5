// kem-tool moves --dict FILE POSITION [--top N] [--allow-all-words] [--json]: every
// laying move of the rack in POSITION (as for kem-tool eval; seat 1 to move owns the
// rack), best first, each with its score, the move as eval reads it and its line in
// the game record. Words the computer never lays count as missing unless
// --allow-all-words is given.
#include <cstdio>
#include <string>

#include "ai/all_moves.h"
#include "rules/move_text.h"
#include "text/cp1250.h"
#include "tools/commands.h"
#include "tools/eval_position.h"
#include "tools/move_notation.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

constexpr int kBadInput = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "kem-tool moves: %s\n", message.c_str());
  return kBadInput;
}

void PrintMoves(const TComputerPosition& position, const std::vector<TFoundMove>& moves, bool json) {
  if (json) std::fputs("[", stdout);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::string text = FoundMoveText(position, moves[i]);
    const std::string move = MoveNotation(text, position.Rack, FoundMoveRecord(position, moves[i]));
    if (json) {
      std::printf("%s\n {\"move\": %s, \"score\": %d, \"text\": %s}", i == 0 ? "" : ",", JsonString(move).c_str(),
                  moves[i].Score, JsonString(text).c_str());
    } else {
      std::printf("%4d %s\t%s\n", moves[i].Score, Cp1250ToUtf8(move).c_str(), Cp1250ToUtf8(MoveLineText(text)).c_str());
    }
  }
  if (json) std::fputs(moves.empty() ? "]\n" : "\n]\n", stdout);
}

}  // namespace

int MovesCommand(int argc, char** argv) {
  const auto args = ParseToolArgs(argc, argv, {"--dict", "--top"}, {"--allow-all-words", "--json"});
  if (!args || args->Positional.size() != 1 || !args->Values.contains("--dict")) {
    return Fail("usage: kem-tool moves --dict FILE POSITION [--top N] [--allow-all-words] [--json]");
  }
  const auto top = args->Number("--top", 1, 1000000, 0);
  if (!top) return kBadInput;
  TGameState game;
  std::string error;
  if (!ReadPositionFile(args->Positional[0], game, error)) return Fail(error);
  const auto words = LoadToolDictionary(args->Values.find("--dict")->second);
  if (!words) return kBadInput;
  const std::optional<TWordGraph> graph = ToolWordGraph(*words);
  if (!graph) return kBadInput;
  const TComputerPosition position = TakeComputerPosition(game);
  PrintMoves(position, ListMoves(position, *graph, !args->Has("--allow-all-words"), static_cast<int>(*top)),
             args->Has("--json"));
  return 0;
}

}  // namespace kem::tool
