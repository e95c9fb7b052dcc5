// kem-tool selfplay --dict FILE --seed S [--games G] [--level N] [--seats K] [--json]
// [--stop-after N --save FILE]: G games of K computer seats through the real turn
// cycle, game i dealt from seed S + i, each printed as its game record and final
// scores; with --json one summary object instead. The same seed gives the same games.
// With --stop-after the first game stops after N moves and is written to the --save
// file, to be finished by kem-tool resume. With --save-games DIR every finished game is
// written there as gra-SEED.kemgra (for kem-tool stats --add).
#include <cstdint>
#include <cstdio>
#include <string>

#include "rules/game_setup.h"
#include "savegame/game_file.h"
#include "savegame/saved_game.h"
#include "tools/commands.h"
#include "tools/selfplay_game.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

struct TSelfPlayOptions {
  int Level = 3;
  int Seats = 2;
  bool Print = true;
  std::size_t StopAfter = 0;  // 0: play to the end
  std::string SavePath;
  std::string GamesFolder;  // empty: finished games are not kept
};

// Plays one game to its end, or to the stop and its file; false when a computer move
// never came or the file could not be written.
bool PlayGame(const std::shared_ptr<const TWordStore>& words,
              const std::shared_ptr<TWordGraphSource>& graphs, std::uint32_t seed,
              const TSelfPlayOptions& options, TSelfPlayStats& stats) {
  THeadlessGame table;
  for (int seat = 0; seat < options.Seats; ++seat) {
    table.Settings.PlayerController[seat] = kControllerComputer;
  }
  table.Settings.CPULevel = static_cast<std::uint8_t>(options.Level - 1);
  table.Settings.DisabledWords = true;
  table.Settings.TimeForMove = kTimeForMoveUnlimited;
  table.Settings.TimeForGame = kTimeForGameUnlimited;
  TThreadedHost host(table, words, graphs);
  TGameContext ctx = host.Context();
  if (!StartGame(ctx, seed)) return false;
  const TPlayOutcome outcome = PlayOn(host, table, stats, options.StopAfter);
  if (outcome == TPlayOutcome::Hung) return false;
  if (options.StopAfter != 0) {
    if (WriteGameFile(options.SavePath, CaptureGame(ctx))) return true;
    std::fprintf(stderr, "cannot write %s\n", options.SavePath.c_str());
    return false;
  }
  NoteGame(table, stats);
  if (options.Print) PrintGame(table);
  if (options.GamesFolder.empty()) return true;
  const std::string path = options.GamesFolder + "/gra-" + std::to_string(seed) + ".kemgra";
  if (WriteGameFile(path, CaptureGame(ctx))) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

int Usage() {
  std::fputs("usage: kem-tool selfplay --dict FILE --seed S [--games G] [--level N] [--seats K] [--json]"
             " [--stop-after N --save FILE] [--save-games DIR]\n",
             stderr);
  return 2;
}

}  // namespace

int SelfPlayCommand(int argc, char** argv) {
  const auto args = ParseToolArgs(
      argc, argv, {"--dict", "--seed", "--games", "--level", "--seats", "--stop-after", "--save", "--save-games"},
      {"--json"});
  if (!args || !args->Positional.empty() || !args->Values.contains("--dict")) return Usage();
  if (args->Values.contains("--stop-after") != args->Values.contains("--save")) return Usage();
  const auto seed = args->Number("--seed", 0, UINT32_MAX);
  const auto games = args->Number("--games", 1, 1000000, 1);
  const auto level = args->Number("--level", 1, 5, 3);
  const auto seats = args->Number("--seats", 1, kSeats, 2);
  const auto stopAfter = args->Number("--stop-after", 1, 100000, 0);
  if (!seed || !games || !level || !seats || !stopAfter) return 2;
  const auto words = LoadToolDictionary(args->Values.find("--dict")->second);
  if (!words) return 2;
  TSelfPlayOptions options;
  options.Level = static_cast<int>(*level);
  options.Seats = static_cast<int>(*seats);
  options.Print = !args->Has("--json");
  options.StopAfter = static_cast<std::size_t>(*stopAfter);
  if (options.StopAfter != 0) options.SavePath = args->Values.find("--save")->second;
  if (const auto folder = args->Values.find("--save-games"); folder != args->Values.end()) {
    options.GamesFolder = folder->second;
  }
  const long long count = options.StopAfter != 0 ? 1 : *games;
  TSelfPlayStats stats;
  // One graph for all the games, as the game window keeps it from game to game.
  const auto graphs = std::make_shared<TWordGraphSource>();
  for (long long g = 0; g < count; ++g) {
    const auto gameSeed = static_cast<std::uint32_t>(*seed + g);
    if (!PlayGame(words, graphs, gameSeed, options, stats)) {
      std::fprintf(stderr, "game from seed %u did not finish\n", gameSeed);
      return 1;
    }
  }
  if (!options.Print && options.StopAfter == 0) PrintSummary(stats);
  return 0;
}

}  // namespace kem::tool
