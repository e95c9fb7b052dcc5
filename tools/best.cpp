// kem-tool best --dict FILE --level N [--allow-all-words] [--reference] [--repeat R]
// [--ms-per-move M] POSITION [--json]: the move the computer of level N (1..7) plays in
// POSITION (as for kem-tool eval; seat 1 to move owns the rack), judged as the game
// judges it when it is applied. The game's search walks the word graph (cached beside
// FILE); --reference runs the literal search it must agree with, so the two can be
// compared. Levels 6 and 7 think for at most M milliseconds (default: their own
// budget, 2000 for level 7; level 6 never takes more than its own). "ms" is the
// search's CPU time, every thread's, the median of R runs in this process (default 1),
// so that a search can be timed without the process's start.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ai/computer_turn.h"
#include "rules/move_evaluation.h"
#include "text/cp1250.h"
#include "tools/commands.h"
#include "tools/cpu_time.h"
#include "tools/eval_position.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

constexpr int kBadInput = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "kem-tool best: %s\n", message.c_str());
  return kBadInput;
}

// The kind of turn the game makes of the move: a refused exchange becomes a pass.
const char* MoveKind(const TMoveValue& value) {
  if (!value.Valid) return "pass";
  if (value.Laid > 0) return "lay";
  return value.Exchanged > 0 ? "exchange" : "pass";
}

}  // namespace

int BestCommand(int argc, char** argv) {
  const auto args = ParseToolArgs(argc, argv, {"--dict", "--level", "--repeat", "--ms-per-move"},
                                  {"--allow-all-words", "--json", "--reference"});
  if (!args || args->Positional.size() != 1 || !args->Values.contains("--dict")) {
    return Fail("usage: kem-tool best --dict FILE --level N [--allow-all-words] [--reference] [--repeat R] "
                "[--ms-per-move M] POSITION [--json]");
  }
  const auto level = args->Number("--level", 1, 7);
  const auto repeat = args->Number("--repeat", 1, 1000000, 1);
  const auto budgetMs = args->Number("--ms-per-move", 1, 3600000, 0);
  if (!level || !repeat || !budgetMs) return kBadInput;
  TGameState game;
  std::string error;
  if (!ReadPositionFile(args->Positional[0], game, error)) return Fail(error);
  const auto words = LoadToolDictionary(args->Values.find("--dict")->second);
  if (!words) return kBadInput;

  std::optional<TWordGraph> graph;
  if (!args->Has("--reference")) {
    graph = ToolWordGraph(*words);
    if (!graph) return kBadInput;
  }

  TRunToEnd control;
  TMoveRecord move;
  std::vector<double> took;
  for (long long run = 0; run < *repeat; ++run) {
    const double start = ProcessCpuMs();
    move = ChooseComputerMove(TakeComputerPosition(game), *words, graph ? &*graph : nullptr,
                              static_cast<std::uint8_t>(*level - 1), !args->Has("--allow-all-words"), control,
                              static_cast<double>(*budgetMs) / 1000.0);
    took.push_back(ProcessCpuMs() - start);
  }

  const TMoveValue value = EvaluateMove(game, move, *words);
  const std::string line = Cp1250ToUtf8(game.MoveText);
  if (args->Has("--json")) {
    std::printf("{\"kind\": \"%s\", \"score\": %d, \"text\": %s, \"ms\": %.3f}\n", MoveKind(value),
                value.Score, JsonString(game.MoveText).c_str(), Median(took));
  } else {
    std::printf("kind: %s\nscore: %d\ntext: %s\nms: %.3f\n", MoveKind(value), value.Score,
                line.c_str(), Median(took));
  }
  return 0;
}

}  // namespace kem::tool
