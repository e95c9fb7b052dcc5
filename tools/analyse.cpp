// kem-tool analyse --dict FILE GAMEFILE [--json]: the review of a saved game. For
// every move so far, the move played and its score, the best laying move its rack had
// in the dictionary's words and the points missed; then per player the points made as
// a share of the best possible total. Moves are written as kem-tool eval reads them
// ("8h kot", "pas", "wymiana ak?"); the JSON adds the game's list of moves' form
// ("8h kot/ok").
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ai/game_review.h"
#include "rules/move_text.h"
#include "savegame/game_file.h"
#include "text/cp1250.h"
#include "tools/commands.h"
#include "tools/move_notation.h"
#include "tools/tool_support.h"

namespace kem::tool {
namespace {

// The played and the best move of turn `i` as eval reads them.
std::pair<std::string, std::string> Notations(const TSavedGame& saved, const std::vector<TTurnReview>& turns,
                                              std::size_t i) {
  const TPlayedMove& played = saved.Record.Moves[i];
  return {MoveNotation(turns[i].PlayedText, played.Rack(), played.Move),
          MoveNotation(turns[i].BestText, played.Rack(), played.Move)};
}

void PrintText(const TSavedGame& saved, const std::vector<TTurnReview>& turns, const std::vector<TSeatReview>& seats) {
  std::puts("ruch\tgracz\tzagrany\tpkt\tnajlepszy\tpkt\tstrata");
  for (std::size_t i = 0; i < turns.size(); ++i) {
    const TTurnReview& t = turns[i];
    const auto [played, best] = Notations(saved, turns, i);
    std::printf("%zu\t%d\t%s\t%d\t%s\t%d\t%d\n", i + 1, t.Seat, Cp1250ToUtf8(played).c_str(), t.Played,
                Cp1250ToUtf8(best).c_str(), t.Best, t.Missed());
  }
  for (const TSeatReview& s : seats) {
    std::printf("Gracz %d (%s): %lld z %lld pkt (%d%%), ruch\xC3\xB3w %d\n", s.Seat,
                Cp1250ToUtf8(saved.Seats[s.Seat - 1].Name.Get()).c_str(), static_cast<long long>(s.Played),
                static_cast<long long>(s.Best), s.Percent(), s.Turns);
  }
}

std::string JsonMove(const std::string& move, const std::string& line, int score) {
  return "{\"move\": " + JsonString(move) + ", \"score\": " + std::to_string(score) +
         ", \"text\": " + JsonString(MoveLineText(line)) + "}";
}

void PrintJson(const TSavedGame& saved, const std::vector<TTurnReview>& turns, const std::vector<TSeatReview>& seats) {
  std::puts("{\"moves\": [");
  for (std::size_t i = 0; i < turns.size(); ++i) {
    const TTurnReview& t = turns[i];
    const auto [played, best] = Notations(saved, turns, i);
    std::printf(" {\"number\": %zu, \"seat\": %d, \"played\": %s, \"best\": %s, \"missed\": %d}%s\n", i + 1, t.Seat,
                JsonMove(played, t.PlayedText, t.Played).c_str(), JsonMove(best, t.BestText, t.Best).c_str(), t.Missed(),
                i + 1 == turns.size() ? "" : ",");
  }
  std::puts("], \"players\": [");
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const TSeatReview& s = seats[i];
    std::printf(" {\"seat\": %d, \"name\": %s, \"turns\": %d, \"played\": %lld, \"best\": %lld, \"percent\": %d}%s\n",
                s.Seat, JsonString(saved.Seats[s.Seat - 1].Name.Get()).c_str(), s.Turns,
                static_cast<long long>(s.Played), static_cast<long long>(s.Best), s.Percent(),
                i + 1 == seats.size() ? "" : ",");
  }
  std::puts("]}");
}

}  // namespace

int AnalyseCommand(int argc, char** argv) {
  TToolGameInput input;
  if (const int failed = ReadToolGameInput(argc, argv, "analyse", input)) return failed;
  const std::optional<TWordGraph> graph = ToolWordGraph(*input.Words);
  if (!graph) return 2;
  const std::vector<TTurnReview> turns = ReviewGame(input.Game.Record, *graph);
  const std::vector<TSeatReview> seats = ReviewSeats(turns);
  if (input.Json) {
    PrintJson(input.Game, turns, seats);
  } else {
    PrintText(input.Game, turns, seats);
  }
  return 0;
}

}  // namespace kem::tool
