// kem-tool snapshot GAMEFILE --seat N [--json]: what a host sends the player of seat N
// who comes back into the saved game: how many kind-5 messages and bytes, whether
// they put together give the same snapshot, and the game as that player sees it
// (board rows, racks with '#' for a tile not shown, bag size, scores).
#include <cstdio>
#include <string>

#include "net/net_snapshot.h"
#include "savegame/game_file.h"
#include "text/cp1250.h"
#include "tools/commands.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

std::string TileText(std::uint8_t tile) {
  // The special codes must be sorted out before LetterChar, which is given only what is left.
  if (tile == kNoTile) return "-";
  if (tile == kHiddenTile) return "#";
  if (tile == kBlank) return "?";
  return Cp1250ToUtf8(std::string(1, LetterChar(tile)));
}

std::string BoardRow(const TGameState& game, int y) {
  std::string row;
  for (int x = 0; x < kBoardSize; ++x) {
    const std::uint8_t letter = game.Letters[FieldIndex(x, y)];
    // A blank laid on the board shows as its plain letter here, unlike in PositionText, which
    // writes it in upper case.
    row += letter == 0 ? "." : Cp1250ToUtf8(std::string(1, LetterChar(letter)));
  }
  return row;
}

// The seats of the saved game as a host holds them: "Brak", "Komputer", or a player.
TGameSnapshot SnapshotOf(const TSavedGame& saved, int seat) {
  // The settings are copied because the controllers are rewritten below, while the saved game
  // stays unchanged.
  TGameSettings settings = saved.Settings;
  std::vector<TSessionPlayer> players;
  for (int i = 0; i < kSeats; ++i) {
    const TSeatKind kind = saved.Seats[i].Kind;
    // A player's code carries the seat's index, so the player in seat 3 (i = 2) gets
    // kControllerFirstName + 2 and no two players share a code.
    settings.PlayerController[i] = kind == TSeatKind::Empty      ? kControllerNone
                                   : kind == TSeatKind::Computer ? kControllerComputer
                                                                 : static_cast<std::uint8_t>(kControllerFirstName + i);
    // Empty and computer seats are listed too, so the list has one entry for each seat, numbered
    // from 1.
    players.push_back({i + 1, saved.Seats[i].Name.Get()});
  }
  std::array<bool, kSeats> shown{};
  // Seats count from 1 and the array from 0: seat 3 sets shown[2]. The caller must keep `seat`
  // within 1 to kSeats, as SnapshotCommand does when it reads the option.
  shown[seat - 1] = true;
  return TakeSnapshot(saved.Game, saved.Record, settings, TSessionSeatLists(players, {}), shown);
}

void Print(const TGameSnapshot& snapshot, std::size_t parts, std::size_t bytes, bool whole, bool json) {
  const TGameState& game = snapshot.Game;
  // For JSON the separator closes one string and opens the next; the outermost quotes come from
  // the format below. Rows ab and cd thus print as ["ab", "cd"].
  const char* sep = json ? "\", \"" : "\n";
  std::string board, racks, scores;
  for (int y = 0; y < kBoardSize; ++y) board += (y ? sep : "") + BoardRow(game, y);
  for (int seat = 1; seat <= kSeats; ++seat) {
    std::string rack;
    for (const std::uint8_t tile : game.Player(seat).Rack) rack += TileText(tile);
    racks += (seat > 1 ? (json ? "\", \"" : " ") : "") + rack;
    // Scores are numbers, so the same comma list serves both outputs, and JSON only puts brackets
    // around it.
    scores += (seat > 1 ? ", " : "") + std::to_string(game.Player(seat).Score);
  }
  if (json) {
    std::printf("{\"parts\": %zu, \"bytes\": %zu, \"whole\": %s, \"current\": %d, \"bag\": %d, \"over\": %s, "
                "\"lines\": %zu, \"scores\": [%s], \"racks\": [\"%s\"], \"board\": [\"%s\"]}\n",
                parts, bytes, whole ? "true" : "false", game.CurrentSeat, game.BagCount,
                game.GameOver ? "true" : "false", snapshot.Lines.size(), scores.c_str(), racks.c_str(),
                board.c_str());
    return;
  }
  std::printf("%zu messages, %zu bytes, %s\nseat %d on turn, bag %d%s, %zu record lines\nscores %s\nracks %s\n%s\n",
              parts, bytes, whole ? "whole" : "NOT WHOLE", game.CurrentSeat, game.BagCount,
              game.GameOver ? ", game over" : "", snapshot.Lines.size(), scores.c_str(), racks.c_str(),
              board.c_str());
}

}  // namespace

int SnapshotCommand(int argc, char** argv) {
  const auto args = ParseToolArgs(argc, argv, {"--seat"}, {"--json"});
  if (!args || args->Positional.size() != 1) {
    std::fputs("usage: kem-tool snapshot GAMEFILE --seat N [--json]\n", stderr);
    return 2;
  }
  // A bad command line returns 2, while an unreadable file or a snapshot that does not come back
  // the same returns 1.
  const auto seat = args->Number("--seat", 1, kSeats);
  if (!seat) return 2;
  const TGameFileRead read = ReadGameFile(args->Positional[0]);
  if (!read.Game) {
    std::fprintf(stderr, "%s: %s\n", args->Positional[0].c_str(), Cp1250ToUtf8(read.Error).c_str());
    return 1;
  }
  const TGameSnapshot snapshot = SnapshotOf(*read.Game, static_cast<int>(*seat));
  const std::vector<TWireBytes> messages = EncodeNetSnapshot(snapshot);
  TSnapshotAssembler assembler;
  std::optional<TGameSnapshot> back;
  // Each message replaces the result of the one before, so what counts is what the assembler
  // returns after the last. If that is empty, the snapshot is not whole.
  for (const TWireBytes& message : messages) back = assembler.Feed(message);
  const bool whole = back && *back == snapshot;
  // The byte count takes each message at the fixed size kNetSnapshotSize, so 3 messages count as
  // three times that size.
  Print(snapshot, messages.size(), messages.size() * kNetSnapshotSize, whole, args->Has("--json"));
  // The figures are printed even when the comparison fails, and a script can tell the failure from
  // the exit code.
  return whole ? 0 : 1;
}

}  // namespace kem::tool
