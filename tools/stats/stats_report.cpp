/*
 * Turns a game database into one string, either Polish text or JSON; nothing is printed here. Both
 * reports first add up the totals from the game list, then walk the player summaries and use each
 * player's key to ask the database for the figures against opponents. A player's figures and an
 * opponent's go through the same formatter, so both levels always show the same fields. Names and
 * words arrive in Windows-1250, and each piece is converted to UTF-8 exactly once.
 */
#include "tools/stats/stats_report.h"

#include <cstdio>

#include "text/cp1250.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Level 0 gives the bare name; level 3 gives the name followed by " (poziom 3)". The result is
// already UTF-8, so callers must not convert it again.
std::string Who(const TPlayerKey& player) {
  std::string who = Cp1250ToUtf8(player.Name);
  return player.Level == 0 ? who : who + " (poziom " + std::to_string(player.Level) + ")";
}

struct TTotals {
  std::size_t Games = 0;
  long long Moves = 0;
};

TTotals Totals(const TGameDatabase& db) {
  TTotals totals;
  for (const TGameListEntry& game : db.Games()) {
    ++totals.Games;
    totals.Moves += game.Moves;
  }
  return totals;
}

// The result is Windows-1250: the escaped bytes in the literals and BestMoveWords share that
// encoding, so the caller can convert the whole line at once.
std::string FiguresText(const TPlayerFigures& f) {
  return std::to_string(f.Games) + " gier: " + std::to_string(f.Wins) + " wygranych, " + std::to_string(f.Draws) +
         " remis\xF3w, " + std::to_string(f.Losses) + " przegranych; \x9Crednio " + Decimal(f.AverageScore) +
         " pkt, " + Decimal(f.AveragePerMove) + " pkt na ruch w " + std::to_string(f.Moves) +
         " ruchach; najlepszy ruch " + std::to_string(f.BestMove) + " (" + f.BestMoveWords + "); siedmioma p\xB3ytkami: " +
         std::to_string(f.SevenTileMoves) + "; czas ruchu: " +
         (f.AverageSeconds ? Decimal(*f.AverageSeconds) + " s" : std::string("nieznany"));
}

// Returns members without the enclosing braces, so that the caller can put the key before them
// and, for a player, the "opponents" array after them. An absent average time becomes a bare null,
// not a quoted string.
std::string FiguresJson(const TPlayerFigures& f) {
  return "\"games\": " + std::to_string(f.Games) + ", \"wins\": " + std::to_string(f.Wins) +
         ", \"draws\": " + std::to_string(f.Draws) + ", \"losses\": " + std::to_string(f.Losses) +
         ", \"average_score\": " + Decimal(f.AverageScore) + ", \"moves\": " + std::to_string(f.Moves) +
         ", \"average_per_move\": " + Decimal(f.AveragePerMove) + ", \"best_move\": {\"score\": " +
         std::to_string(f.BestMove) + ", \"words\": " + JsonString(f.BestMoveWords) +
         ", \"game\": " + std::to_string(f.BestMoveGame) + "}, \"seven_tile_moves\": " +
         std::to_string(f.SevenTileMoves) + ", \"hint_moves\": " + std::to_string(f.HintMoves) +
         ", \"average_seconds\": " + (f.AverageSeconds ? Decimal(*f.AverageSeconds) : std::string("null"));
}

std::string KeyJson(const TPlayerKey& player) {
  return "\"name\": " + JsonString(player.Name) + ", \"level\": " + std::to_string(player.Level);
}

}  // namespace

std::string StatsText(const TGameDatabase& db, std::uintmax_t fileBytes) {
  const TTotals totals = Totals(db);
  std::string text = Cp1250ToUtf8(std::to_string(totals.Games) + " gier, " + std::to_string(totals.Moves) +
                                  " ruch\xF3w, " + std::to_string(fileBytes) + " bajt\xF3w\n");
  for (const TPlayerFigures& player : db.PlayerSummaries()) {
    // Only the figures are converted here, because Who has already returned UTF-8.
    text += Who(player.Player) + ": " + Cp1250ToUtf8(FiguresText(player)) + "\n";
    for (const TOpponentFigures& opponent : db.OpponentFigures(player.Player)) {
      text += "  z " + Who(opponent.Opponent) + ": " + Cp1250ToUtf8(FiguresText(opponent.Figures)) + "\n";
    }
  }
  return text;
}

std::string StatsJson(const TGameDatabase& db, std::uintmax_t fileBytes) {
  const TTotals totals = Totals(db);
  std::string json = "{\"games\": " + std::to_string(totals.Games) + ", \"moves\": " + std::to_string(totals.Moves) +
                     ", \"file_bytes\": " + std::to_string(fileBytes) + ", \"players\": [";
  // Empty before the first element and ", " from then on, so the array has no trailing comma;
  // `inner` does the same and starts afresh for each player.
  const char* separator = "";
  for (const TPlayerFigures& player : db.PlayerSummaries()) {
    json += separator + std::string("{") + KeyJson(player.Player) + ", " + FiguresJson(player) + ", \"opponents\": [";
    const char* inner = "";
    for (const TOpponentFigures& opponent : db.OpponentFigures(player.Player)) {
      json += inner + std::string("{") + KeyJson(opponent.Opponent) + ", " + FiguresJson(opponent.Figures) + "}";
      inner = ", ";
    }
    json += "]}";
    separator = ", ";
  }
  return json + "]}\n";
}

}  // namespace kem::tool
