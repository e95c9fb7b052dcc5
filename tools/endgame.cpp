// kem-tool endgame --dict FILE POSITION [--ms N] [--allow-all-words] [--json]: the exact
// end game of POSITION (as for kem-tool best, with "bag 0"; the unseen tiles are the
// opponent's rack; nobody has passed before). Prints the value (the mover's points
// minus the opponent's from here to the end, the end adjustments included), whether it
// is exact, the depth in plies, the nodes, the wall and CPU seconds, and the line in
// the notation eval reads. With --ms the search stops after N milliseconds with its
// deepest finished line.
#include <chrono>
#include <cstdio>
#include <string>

#include "ai/endgame_search.h"
#include "text/cp1250.h"
#include "tools/commands.h"
#include "tools/cpu_time.h"
#include "tools/eval_position.h"
#include "tools/move_notation.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

constexpr int kBadInput = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "kem-tool endgame: %s\n", message.c_str());
  return kBadInput;
}

// The line in eval's notation (Windows-1250), each move from the rack of the seat that plays it.
std::vector<std::string> LineNotation(TComputerPosition position, const TTileCounts& opponent,
                                      const std::vector<TFoundMove>& line) {
  TComputerPosition other = position;
  other.Rack = RackOfCounts(opponent);
  other.Seat = position.Seat == 1 ? 2 : 1;
  std::vector<std::string> moves;
  for (const TFoundMove& move : line) {
    if (move.Tiles == 0) {
      moves.push_back("pas");
    } else {
      const std::string record = FoundMoveText(position, move);
      moves.push_back(MoveNotation(record, position.Rack, FoundMoveRecord(position, move)));
      LayFoundMove(position, move);
    }
    other.Letters = position.Letters;
    other.FieldKinds = position.FieldKinds;
    std::swap(position, other);
  }
  return moves;
}

void PrintResult(const TEndGameResult& result, const std::vector<std::string>& line, double seconds,
                 double cpuSeconds, bool json) {
  std::string text;
  for (const std::string& move : line) {
    if (json) {
      text += (text.empty() ? "" : ", ") + JsonString(move);
    } else {
      text += (text.empty() ? "" : "; ") + Cp1250ToUtf8(move);
    }
  }
  if (json) {
    std::printf("{\"value\": %d, \"exact\": %s, \"depth\": %d, \"nodes\": %lld, \"seconds\": %.3f, "
                "\"cpu_seconds\": %.3f, \"line\": [%s]}\n",
                result.Value, result.Exact ? "true" : "false", result.Depth, static_cast<long long>(result.Nodes),
                seconds, cpuSeconds, text.c_str());
  } else {
    std::printf("value: %d\nexact: %s\ndepth: %d\nnodes: %lld\nseconds: %.3f\ncpu_seconds: %.3f\nline: %s\n",
                result.Value, result.Exact ? "yes" : "no", result.Depth, static_cast<long long>(result.Nodes),
                seconds, cpuSeconds, text.c_str());
  }
}

}  // namespace

int EndGameCommand(int argc, char** argv) {
  const auto args = ParseToolArgs(argc, argv, {"--dict", "--ms"}, {"--allow-all-words", "--json"});
  if (!args || args->Positional.size() != 1 || !args->Values.contains("--dict")) {
    return Fail("usage: kem-tool endgame --dict FILE POSITION [--ms N] [--allow-all-words] [--json]");
  }
  const auto ms = args->Number("--ms", 1, 1000000000, 0);
  if (!ms) return kBadInput;
  TGameState game;
  std::string error;
  if (!ReadPositionFile(args->Positional[0], game, error)) return Fail(error);
  if (game.BagCount != 0) return Fail("an end game needs an empty bag (\"bag 0\")");
  const TComputerPosition position = TakeComputerPosition(game);
  const TTileCounts opponent = UnseenTiles(position);
  const int tiles = TileTotal(opponent);
  if (tiles == 0 || tiles > kRackSize || TileTotal(RackCounts(position.Rack)) == 0) {
    return Fail("both racks must hold tiles and the unseen tiles (" + std::to_string(tiles) +
                ") must fit on the opponent's rack");
  }
  const auto words = LoadToolDictionary(args->Values.find("--dict")->second);
  if (!words) return kBadInput;
  const auto graph = ToolWordGraph(*words);
  if (!graph) return kBadInput;

  const auto deadline = *ms == 0 ? TEndGameClock::time_point::max()
                                 : TEndGameClock::now() + std::chrono::milliseconds(*ms);
  TRunToEnd control;
  const double start = MonotonicMs();
  const double cpuStart = ThreadCpuMs();
  const TEndGameResult result =
      SearchEndGame(position, opponent, *graph, !args->Has("--allow-all-words"), control, deadline);
  const double seconds = (MonotonicMs() - start) / 1e3;
  const double cpuSeconds = (ThreadCpuMs() - cpuStart) / 1e3;
  PrintResult(result, LineNotation(position, opponent, result.Line), seconds, cpuSeconds, args->Has("--json"));
  return 0;
}

}  // namespace kem::tool
