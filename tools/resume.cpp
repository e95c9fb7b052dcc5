// kem-tool resume --dict FILE GAMEFILE [--json]: finishes a saved game with every seat
// in play played by the computer, and prints it as selfplay prints a game (from its
// seed and first record line to the final scores), or as selfplay's --json summary.
#include <cstdio>

#include "savegame/saved_game.h"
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
  TToolGameInput input;
  if (const int failed = ReadToolGameInput(argc, argv, "resume", input)) return failed;
  THeadlessGame table;
  SeatSavedGame(input.Game, ComputerSeats(input.Game), table.Settings, table.Names);
  TThreadedHost host(table, input.Words);
  TGameContext ctx = host.Context();
  ResumeGame(ctx, input.Game, false);
  TSelfPlayStats stats;
  if (PlayOn(host, table, stats) != TPlayOutcome::Ended) {
    std::fputs("the game did not finish\n", stderr);
    return 1;
  }
  NoteGame(table, stats);
  if (input.Json) {
    PrintSummary(stats);
  } else {
    PrintGame(table);
  }
  return 0;
}

}  // namespace kem::tool
