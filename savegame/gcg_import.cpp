/*
 * Replays a parsed GCG file as a headless game under the program's own rules and captures the
 * final position as a saved game. ReadGcg supplies the turns; the replay seats the players, deals,
 * and builds for each seat a queue of racks it must hold. Before a seat moves, the next rack in
 * its queue is swapped into its hand. The move is then turned into a record, judged on a copy of
 * the game and applied, and the mover's following rack is arranged. The first failure stops
 * everything with a line number and a message.
 */
#include "savegame/gcg_import.h"

#include <algorithm>

#include "rules/game_setup.h"
#include "rules/headless_host.h"
#include "rules/move_evaluation.h"
#include "rules/move_history.h"
#include "rules/seats.h"
#include "rules/state_line.h"
#include "rules/turn_cycle.h"
#include "savegame/gcg_format.h"
#include "savegame/gcg_racks.h"
#include "savegame/gcg_read.h"
#include "savegame/saved_game.h"

namespace kem {
namespace {

// Seeds tried for a file without our seed until one draws its first mover first.
constexpr std::uint32_t kSeedsTried = 1000;

// The end-of-game racks and adjustments take no turn, so Start, CollectNeeds and Run all skip them
// through this test.
bool IsMove(const TGcgTurn& turn) {
  return turn.Kind == TGcgTurnKind::Laying || turn.Kind == TGcgTurnKind::Exchange ||
         turn.Kind == TGcgTurnKind::Pass;
}

// The tiles a move takes from the rack.
std::vector<std::uint8_t> TilesUsed(const TGcgTurn& turn) {
  // Stays empty for a pass and for an exchange that gives only a count, so such a move asks for no
  // particular tile.
  std::vector<std::uint8_t> tiles;
  if (turn.Kind == TGcgTurnKind::Exchange) tiles = turn.Tiles;
  if (turn.Kind != TGcgTurnKind::Laying) return tiles;
  for (const TGcgWordTile& tile : turn.Word) {
    // A laid blank leaves the rack as kBlank, whatever letter it stands for; tiles already on the
    // board cost the rack nothing.
    if (!tile.OnBoard) tiles.push_back(tile.Blank ? kBlank : tile.Letter);
  }
  return tiles;
}

// The first tile of `used` that `rack` lacks, or kNoTile.
std::uint8_t MissingTile(std::vector<std::uint8_t> rack, const std::vector<std::uint8_t>& used) {
  for (const std::uint8_t tile : used) {
    const auto found = std::find(rack.begin(), rack.end(), tile);
    if (found == rack.end()) return tile;
    // Each match is struck off the copied rack so that doubles count: a rack of A, B against used
    // A, A returns the second A.
    rack.erase(found);
  }
  return kNoTile;
}

// One replay of one file: construct it, call Run once, and call Saved only if Run returned true;
// otherwise Line and Error tell why. ctx_ is built from parts of table_, so table_ has to stay
// declared before it.
class TGcgReplay {
 public:
  TGcgReplay(const TGcgFile& file, const TWordStore& words, const TGameSettings& settings);
  bool Run();
  TSavedGame Saved() const { return CaptureGame(ctx_); }

  int Line = 0;
  std::string Error;

 private:
  void SeatPlayers();
  bool Start();
  bool CollectNeeds();
  void CollectRacksLeft();
  bool Arrange(int seat);
  bool Play(const TGcgTurn& turn);
  bool Lay(const TGcgTurn& turn, TMoveRecord& record);
  bool Exchange(const TGcgTurn& turn, TMoveRecord& record);
  bool Judge(const TGcgTurn& turn, const TMoveRecord& record);
  bool Fail(int line, std::string why) {
    Line = line;
    Error = std::move(why);
    return false;
  }

  // Held by reference, so the file must outlive the replay.
  const TGcgFile& file_;
  THeadlessGame table_;
  TGameContext ctx_;
  // Per seat, in playing order: one need for each of its moves, then its final rack if the file
  // gives one. nextNeed_ is the index of the first need not yet arranged.
  std::array<std::vector<TRackNeed>, kSeats> needs_{};
  std::array<std::size_t, kSeats> nextNeed_{};
  TRackArranger arranger_;
};

TGcgReplay::TGcgReplay(const TGcgFile& file, const TWordStore& words, const TGameSettings& settings)
    : file_(file),
      ctx_{table_.Game, table_.Record, table_.Settings, *table_.Seats, words, table_.Role, table_.Host, table_.Host} {
  table_.Settings = settings;
  // Runs after the copy because it overwrites the seats, clocks and level there, and falls back on
  // the copied CPULevel.
  SeatPlayers();
}

void TGcgReplay::SeatPlayers() {
  TGameSettings& settings = table_.Settings;
  for (int i = 0; i < kSeats; ++i) {
    std::uint8_t& controller = settings.PlayerController[i];
    if (file_.Names[i].empty()) {
      controller = kControllerNone;
    } else if (file_.Computer[i]) {
      controller = kControllerComputer;
    } else {
      table_.Names.emplace_back().Set(file_.Names[i]);
      // The name was just added, so size() - 1 is its index. Computer seats add no name and are
      // not counted in PlayersCount.
      controller = static_cast<std::uint8_t>(kControllerFirstName + table_.Names.size() - 1);
    }
  }
  settings.PlayersCount = static_cast<std::int32_t>(table_.Names.size());
  settings.TimeForMove = file_.TimeForMove.value_or(kTimeForMoveUnlimited);
  settings.TimeForGame = file_.TimeForGame.value_or(kTimeForGameUnlimited);
  settings.CPULevel = file_.Level.value_or(settings.CPULevel);
}

bool TGcgReplay::Start() {
  const auto first = std::find_if(file_.Turns.begin(), file_.Turns.end(), IsMove);
  // Zero means the file has no moves, and then any first mover will do.
  const int firstSeat = first == file_.Turns.end() ? 0 : first->Seat;
  if (std::all_of(file_.Names.begin(), file_.Names.end(), [](const std::string& n) { return n.empty(); })) {
    return Fail(file_.Lines, "W pliku nie ma graczy");
  }
  for (std::uint32_t seed = 0; seed < kSeedsTried; ++seed) {
    StartGame(ctx_, file_.Seed.value_or(seed));
    // A seed from the file gets one try, since another deal would not be the file's game; without
    // one, seeds 0 to 999 are tried in turn.
    if (firstSeat == 0 || table_.Game.CurrentSeat == firstSeat) return true;
    if (file_.Seed) break;
  }
  // Reached only with a first move present, because firstSeat 0 returns on the first pass; `first`
  // can be dereferenced here.
  return Fail(first->Line, "Wed\xB3ug ziarna gry pierwszy ruch nie nale\xBFy do tego gracza");
}

bool TGcgReplay::CollectNeeds() {
  for (const TGcgTurn& turn : file_.Turns) {
    if (!IsMove(turn)) continue;
    const std::vector<std::uint8_t> used = TilesUsed(turn);
    if (turn.Rack) {
      const std::uint8_t missing = MissingTile(*turn.Rack, used);
      if (missing != kNoTile) return Fail(turn.Line, "P\xB3ytki " + TileName(missing) + " nie ma na stojaku");
    }
    // Pushed even when empty, as for "-3" without a rack: Arrange uses up one need per move, and a
    // gap would shift all later racks. Without a stated rack the need is not Whole, so the seat
    // may hold other tiles too.
    needs_[turn.Seat - 1].push_back({turn.Rack.value_or(used), turn.Rack.has_value(), turn.Line});
  }
  CollectRacksLeft();
  return true;
}

// The racks at the end: a seat's own "(RACK)" line or "#rackN"; in a game of two, the
// racks the other seat gained by going out.
void TGcgReplay::CollectRacksLeft() {
  // "#rackN" is entered first and the turns fill only gaps, so it outranks them, and among the
  // turns the earliest line wins.
  std::array<std::optional<TRackNeed>, kSeats> left{};
  for (int i = 0; i < kSeats; ++i) {
    if (file_.RacksNow[i]) left[i] = TRackNeed{*file_.RacksNow[i], true, file_.RackLines[i]};
  }
  const auto inPlay = std::count_if(file_.Names.begin(), file_.Names.end(), [](const auto& n) { return !n.empty(); });
  for (const TGcgTurn& turn : file_.Turns) {
    if (turn.Kind == TGcgTurnKind::RackLeft && !left[turn.Seat - 1]) {
      left[turn.Seat - 1] = TRackNeed{turn.Tiles, true, turn.Line};
    }
    // With three or more seats the gained tiles are several racks run together and cannot be
    // split. With two, "(AB)" for seat 1 means seat 2 ended with A and B.
    for (int i = 0; i < kSeats && turn.Kind == TGcgTurnKind::RacksOut && inPlay == 2; ++i) {
      if (i != turn.Seat - 1 && !file_.Names[i].empty() && !left[i]) left[i] = TRackNeed{turn.Tiles, true, turn.Line};
    }
  }
  for (int i = 0; i < kSeats; ++i) {
    if (left[i]) needs_[i].push_back(*left[i]);
  }
}

bool TGcgReplay::Arrange(int seat) {
  std::vector<TRackNeed>& needs = needs_[seat - 1];
  std::size_t& next = nextNeed_[seat - 1];
  // A seat with no needs left keeps whatever it drew.
  if (next >= needs.size()) return true;
  const std::string why = arranger_.Arrange(table_.Game, table_.Settings, seat, needs[next]);
  ++next;
  return why.empty() || Fail(needs[next - 1].Line, why);
}

bool TGcgReplay::Run() {
  if (!Start() || !CollectNeeds()) return false;
  // Every seat's first rack is settled before the first turn, as an unshown tile on one rack may
  // be swapped to another.
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (SeatInPlay(table_.Settings, seat) && !Arrange(seat)) return false;
  }
  // Comes after the swaps, so the turn start is noted with the arranged racks and not the dealt
  // ones.
  NoteTurnStart(table_.Record, table_.Game);
  for (const TGcgTurn& turn : file_.Turns) {
    if (IsMove(turn) && !Play(turn)) return false;
  }
  return true;
}

// Builds a record from an empty one, so a pass goes on unchanged. Lay and Exchange look tiles up
// on the rack as arranged earlier, which is why the mover's next rack is arranged only after the
// record is applied.
bool TGcgReplay::Play(const TGcgTurn& turn) {
  TGameState& game = table_.Game;
  if (game.GameOver) return Fail(turn.Line, "Gra ju\xBF si\xEA sko\xF1" "czy\xB3" "a");
  if (turn.Seat != game.CurrentSeat) {
    return Fail(turn.Line, "Teraz ruch gracza " + std::to_string(game.CurrentSeat) + ", nie " +
                               std::to_string(turn.Seat));
  }
  TMoveRecord record;
  ResetMoveRecord(record, game, turn.Seat);
  if (turn.Kind == TGcgTurnKind::Laying && !Lay(turn, record)) return false;
  if (turn.Kind == TGcgTurnKind::Exchange && !Exchange(turn, record)) return false;
  // A move taken off in the file is, in our rules, a refused move: a pass.
  if (turn.Withdrawn) ResetMoveRecord(record, game, turn.Seat);
  // A withdrawn move has been through Lay, so its tiles must fit, but its word and score are not
  // judged: the word may well be missing from the dictionary.
  if (!turn.Withdrawn && !Judge(turn, record)) return false;
  ApplyMoveRecord(ctx_, record);
  // Must precede Arrange: it frees the slots that were just refilled, or their new tiles would
  // count as already shown by the file.
  arranger_.MoveDone(record);
  if (game.GameOver) return true;
  if (!Arrange(turn.Seat)) return false;
  NoteTurnStart(table_.Record, game);
  return true;
}

bool TGcgReplay::Lay(const TGcgTurn& turn, TMoveRecord& record) {
  const TGameState& game = table_.Game;
  const TRack& rack = game.Player(turn.Seat).Rack;
  std::array<bool, kRackSize> used{};
  for (std::size_t n = 0; n < turn.Word.size(); ++n) {
    const TGcgWordTile& tile = turn.Word[n];
    // The word grows along one axis from its square: from (7, 7) along the row, the tile with n =
    // 2 falls on (9, 7).
    const int x = turn.Square.X + (turn.Square.AlongRow ? static_cast<int>(n) : 0);
    const int y = turn.Square.Y + (turn.Square.AlongRow ? 0 : static_cast<int>(n));
    if (x >= kBoardSize || y >= kBoardSize) return Fail(turn.Line, "Wyraz wychodzi poza plansz\xEA");
    const std::uint8_t lying = game.Letters[FieldIndex(x, y)];
    const std::string field = GcgSquare(x, y, true);
    // Letter 0 stands for "." and accepts any tile lying there; a written letter must match the
    // board.
    if (tile.OnBoard && (lying == 0 || (tile.Letter != 0 && tile.Letter != lying))) {
      return Fail(turn.Line, "Na polu " + field + " nie le\xBFy ta p\xB3ytka");
    }
    if (tile.OnBoard) continue;
    if (lying != 0) return Fail(turn.Line, "Pole " + field + " jest ju\xBF zaj\xEAte");
    const std::uint8_t wanted = tile.Blank ? kBlank : tile.Letter;
    // Slots already used are skipped, so two A's from a rack of A, B, A take slots 0 and 2.
    int slot = 0;
    while (slot < kRackSize && (used[slot] || rack[slot] != wanted)) ++slot;
    if (slot == kRackSize) return Fail(turn.Line, "P\xB3ytki " + TileName(wanted) + " nie ma na stojaku");
    used[slot] = true;
    record.Slots[slot] = {kSlotOnBoard, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
    if (tile.Blank) record.BlankLetters[slot] = tile.Letter;
  }
  // A word made wholly of tiles on the board is refused here.
  return std::any_of(used.begin(), used.end(), [](bool u) { return u; }) ||
         Fail(turn.Line, "Ruch nie k\xB3" "adzie \xBF" "adnej p\xB3ytki");
}

bool TGcgReplay::Exchange(const TGcgTurn& turn, TMoveRecord& record) {
  const TRack& rack = table_.Game.Player(turn.Seat).Rack;
  for (int n = 0; n < turn.Count; ++n) {
    const bool any = turn.Tiles.empty();  // the file gave only how many
    int slot = 0;
    // The record itself marks the slots taken so far. With only a count given, the first filled
    // slots are exchanged; with named tiles, Count equals Tiles.size(), which keeps Tiles[n] in
    // range.
    while (slot < kRackSize && (rack[slot] == kNoTile || record.Slots[slot].State == kSlotExchange ||
                                (!any && rack[slot] != turn.Tiles[n]))) {
      ++slot;
    }
    if (slot == kRackSize) {
      return Fail(turn.Line, any ? std::string("Na stojaku nie ma tylu p\xB3ytek")
                                 : "P\xB3ytki " + TileName(turn.Tiles[n]) + " nie ma na stojaku");
    }
    record.Slots[slot] = {kSlotExchange, static_cast<std::uint8_t>(n), 0};
  }
  return true;
}

bool TGcgReplay::Judge(const TGcgTurn& turn, const TMoveRecord& record) {
  // The evaluation works on a copy, so the game being replayed is untouched by a refused move and
  // by the bad words it reports.
  TGameState judged = table_.Game;
  judged.LocalMove = record;
  judged.Observer = false;
  const TMoveValue value = EvaluateMove(judged, record, ctx_.Words);
  if (!value.Valid && !judged.BadWords.empty()) {
    return Fail(turn.Line, "W s\xB3owniku nie ma: " + judged.BadWords);
  }
  if (!value.Valid) return Fail(turn.Line, "Ruch niezgodny z zasadami: " + StateLine(judged).Text);
  // The score in the file must equal ours; a difference means that the file was played by other
  // rules or holds an error.
  if (value.Score != turn.Score) {
    return Fail(turn.Line, "Ruch daje " + std::to_string(value.Score) + " pkt, a plik podaje " +
                               std::to_string(turn.Score));
  }
  return true;
}

}  // namespace

TGcgImport ImportGcg(std::string_view text, const TWordStore& words, const TGameSettings& settings) {
  const TGcgRead read = ReadGcg(text);
  if (!read.File) return {std::nullopt, read.Line, "Wiersz " + std::to_string(read.Line) + ": " + read.Error};
  // The replay refers to *read.File, which lives in this function until the saved game has been
  // captured.
  TGcgReplay replay(*read.File, words, settings);
  if (!replay.Run()) {
    return {std::nullopt, replay.Line, "Wiersz " + std::to_string(replay.Line) + ": " + replay.Error};
  }
  return {replay.Saved(), 0, {}};
}

}  // namespace kem
