// kem-tool resume --dict FILE GAMEFILE [--json]: finishes a saved game with every seat
// in play played by the computer, and prints it as selfplay prints a game (from its
// seed and first record line to the final scores), or as selfplay's --json summary.
#include <cstdio>

#include "savegame/game_file.h"
#include "savegame/saved_game.h"
#include "text/cp1250.h"
#include "tools/commands.h"
#include "tools/selfplay_game.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

// Every seat in play goes to the computer.
std::array<TSeatKind, kSeats> ComputerSeats(const TSavedGame& saved) {
  std::array<TSeatKind, kSeats> kinds{};
  for (int i = 0; i < kSeats; ++i) {
    kinds[i] = saved.Seats[i].Kind == TSeatKind::Empty ? TSeatKind::Empty : TSeatKind::Computer;
  }
  return kinds;
}

}  // namespace

int ResumeCommand(int argc, char** argv) {
  const auto args = ParseToolArgs(argc, argv, {"--dict"}, {"--json"});
  if (!args || args->Positional.size() != 1 || !args->Values.contains("--dict")) {
    std::fputs("usage: kem-tool resume --dict FILE GAMEFILE [--json]\n", stderr);
    return 2;
  }
  const TGameFileRead read = ReadGameFile(args->Positional[0]);
  if (!read.Game) {
    std::fprintf(stderr, "%s: %s\n", args->Positional[0].c_str(), Cp1250ToUtf8(read.Error).c_str());
    return 1;
  }
  const auto words = LoadToolDictionary(args->Values.find("--dict")->second);
  if (!words) return 2;
  THeadlessGame table;
  SeatSavedGame(*read.Game, ComputerSeats(*read.Game), table.Settings, table.Names);
  TThreadedHost host(table, words);
  TGameContext ctx = host.Context();
  ResumeGame(ctx, *read.Game, false);
  TSelfPlayStats stats;
  if (PlayOn(host, table, stats) != TPlayOutcome::Ended) {
    std::fputs("the game did not finish\n", stderr);
    return 1;
  }
  NoteGame(table, stats);
  if (args->Has("--json")) {
    PrintSummary(stats);
  } else {
    PrintGame(table);
  }
  return 0;
}

}  // namespace kem::tool
