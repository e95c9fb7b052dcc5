// GCG export and import: games of computer seats go out and come back as the same
// game, and a file our rules cannot replay stops at its line with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <sstream>

#include "ai/threaded_host.h"
#include "rules/game_setup.h"
#include "savegame/gcg_export.h"
#include "savegame/gcg_import.h"
#include "savegame/saved_game.h"
#include "tests/computer_fixture.h"
#include "text/cp1250.h"

namespace kem::test {
namespace {

// Level counts from 1 while the setting counts from 0, so level 0 would wrap to 255. Seats beyond
// the given number keep their default controller.
TGameSettings PlainSettings(int seats, int level) {
  TGameSettings settings;
  for (int seat = 0; seat < seats; ++seat) settings.PlayerController[seat] = kControllerComputer;
  settings.CPULevel = static_cast<std::uint8_t>(level - 1);
  settings.DisabledWords = true;
  settings.Dictionary.Set("slowa-testowe.txt");
  settings.TimeForMove = kTimeForMoveUnlimited;
  settings.TimeForGame = kTimeForGameUnlimited;
  return settings;
}

// A game of computer seats dealt from `seed`, played to its end or to `stopAfter` moves.
TSavedGame SelfPlayGame(const std::shared_ptr<const TWordStore>& words,
                        const std::shared_ptr<TWordGraphSource>& graphs, std::uint32_t seed, int seats,
                        int level, std::size_t stopAfter) {
  THeadlessGame table;
  table.Settings = PlainSettings(seats, level);
  TThreadedHost host(table, words, graphs);
  TGameContext ctx = host.Context();
  EXPECT_TRUE(StartGame(ctx, seed));
  // A stopAfter of 0 means no limit, so the game runs until GameOver. Otherwise the loop ends once
  // the record holds that many moves, which leaves a game still in play.
  while (!table.Game.GameOver && (stopAfter == 0 || table.Record.Moves.size() < stopAfter)) {
    if (!host.DeliverComputerMove(std::chrono::seconds(60))) {
      // ADD_FAILURE marks the test as failed without leaving the function, so the break is needed
      // to avoid waiting again. The caller still receives the game as far as it went.
      ADD_FAILURE() << "no computer move, seed " << seed;
      break;
    }
  }
  host.Disown();
  return CaptureGame(ctx);
}

// Lets racks be compared by their tiles alone, since slot order may differ after an import. Empty
// slots are sorted too, so a differing number of tiles still shows.
std::vector<std::uint8_t> Sorted(const TRack& rack) {
  std::vector<std::uint8_t> tiles(rack.begin(), rack.end());
  std::sort(tiles.begin(), tiles.end());
  return tiles;
}

// The record lines without what follows the order of the rack slots: the cross words
// of a move, and the letters left on a rack at the end.
std::vector<std::string> SlotFreeLines(std::vector<std::string> lines) {
  for (std::string& line : lines) {
    // In a final line such as ": ,57,aB" the part from the comma after the score to the end is
    // sorted. In a move line it is the part from the first slash up to the comma before the score.
    // Lines without such a part, like ": ,80", stay as they are. Characters are sorted, not words,
    // which is enough because both sides get the same treatment.
    const std::size_t from = line.starts_with(": ,") ? line.find(',', 3) : line.find('/');
    const std::size_t to = line.starts_with(": ,") ? line.size() : line.rfind(',');
    if (from != std::string::npos && to > from) std::sort(line.begin() + from, line.begin() + to);
  }
  return lines;
}

void ExpectSameGame(const TSavedGame& played, const TSavedGame& imported, bool seeded) {
  // With the seed the import can deal the same bag, so even the slot order must match and the
  // lines have to be identical. Without it only the comparison that ignores slot order can hold.
  if (seeded) {
    EXPECT_EQ(imported.Record.Lines, played.Record.Lines);
  }
  EXPECT_EQ(SlotFreeLines(imported.Record.Lines), SlotFreeLines(played.Record.Lines));
  // Stops this helper before the loop indexes both move lists with one counter, which is valid
  // only when they are equally long.
  ASSERT_EQ(imported.Record.Moves.size(), played.Record.Moves.size());
  for (std::size_t n = 0; n < played.Record.Moves.size(); ++n) {
    const TPlayedMove& a = played.Record.Moves[n];
    const TPlayedMove& b = imported.Record.Moves[n];
    EXPECT_EQ(b.Move.Seat, a.Move.Seat) << "move " << n;
    EXPECT_EQ(Sorted(b.Rack()), Sorted(a.Rack())) << "move " << n;
  }
  for (int seat = 1; seat <= kSeats; ++seat) {
    EXPECT_EQ(imported.Game.Player(seat).Score, played.Game.Player(seat).Score) << "seat " << seat;
    EXPECT_EQ(Sorted(imported.Game.Player(seat).Rack), Sorted(played.Game.Player(seat).Rack)) << "seat " << seat;
    // Seats is a plain array from 0, while Player takes seat numbers from 1.
    EXPECT_EQ(imported.Seats[seat - 1], played.Seats[seat - 1]);
  }
  EXPECT_EQ(imported.Game.GameOver, played.Game.GameOver);
  EXPECT_EQ(imported.Game.CurrentSeat, played.Game.CurrentSeat);
}

// The last total each nick's lines give.
std::map<std::string, int> LastTotals(const std::string& gcg) {
  std::map<std::string, int> totals;
  std::istringstream in(gcg);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with('>')) continue;
    // The nick lies between > and the first colon, the total after the last space: ">Ala_Nowak:
    // ABCKNOT J8 .ON +4 4" gives Ala_Nowak and 4. Later lines overwrite earlier ones, so the last
    // total of each nick remains.
    totals[line.substr(1, line.find(':') - 1)] = std::stoi(line.substr(line.rfind(' ') + 1));
  }
  return totals;
}

TEST(Gcg, HundredSelfPlayGamesComeBackAsPlayed) {
  const auto words = ComputerWords();
  const auto graphs = std::make_shared<TWordGraphSource>();
  std::size_t moves = 0;
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    // Even seeds give two seats and odd ones four. Levels run from 1 to 5 with the remainder of
    // the seed.
    const int seats = seed % 2 == 0 ? 2 : 4;
    const int level = 1 + static_cast<int>(seed % 5);
    const std::size_t stopAfter = seed % 10 == 0 ? 6 : 0;  // some games still in play
    const TSavedGame played = SelfPlayGame(words, graphs, seed, seats, level, stopAfter);
    std::string gcg = ExportGcg(played);
    // Without our seed every rack the file shows has to be arranged from the bag.
    const bool seeded = seed % 4 >= 2;
    const std::size_t seedLine = gcg.find("#kem-seed");
    // Takes the line feed as well, so no blank line is left in the file.
    if (!seeded) gcg.erase(seedLine, gcg.find('\n', seedLine) + 1 - seedLine);
    const TGcgImport back = ImportGcg(gcg, *words, PlainSettings(seats, level));
    ASSERT_TRUE(back.Game) << Cp1250ToUtf8(back.Error) << "\n" << gcg;
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + gcg);
    ExpectSameGame(played, *back.Game, seeded);
    // The last totals are compared for finished games only, where the final lines for the tiles
    // left on the racks have been written too.
    if (played.Game.GameOver) {
      const std::map<std::string, int> totals = LastTotals(gcg);
      ASSERT_EQ(totals.size(), static_cast<std::size_t>(seats));
      for (int seat = 1; seat <= seats; ++seat) {
        const std::string nick = Cp1250ToUtf8(played.Seats[seat - 1].Name.Get()) + "_" + std::to_string(seat);
        EXPECT_EQ(totals.at(nick), played.Game.Player(seat).Score) << nick;
      }
    }
    moves += played.Record.Moves.size();
  }
  RecordProperty("moves", static_cast<int>(moves));
  // Guards the test itself: games that broke off after a few moves could all compare equal and
  // prove little.
  EXPECT_GT(moves, 1000u);
}

// A file written by another program: no pragmas of ours, CR LF, notes, lines without
// a rack or a total, a move taken off with "--", an exchange told only by its count,
// a time penalty, and the racks at the end as "#rackN".
const char kForeign[] =
    "#character-encoding UTF-8\r\n"
    "#player1 ala Ala Nowak\r\n"
    "#player2 ola Ola\r\n"
    "#title Towarzyska\r\n"
    "#note pierwsza partia,\r\n"
    "ciąg dalszy notatki\r\n"
    ">ala: ABCKNOT 8H OKT +5 5\r\n"
    ">ala: ABCKNOT -- -5 0\r\n"
    ">ola: 8H KOT +5 5\r\n"
    ">ala: ABCKNOT J8 .ON +4\r\n"
    ">ola: -3 +0 5\r\n"
    ">ala: ABCEKT? (time) -10 -6\r\n"
    "#rack1 ABCEKT?\r\n"
    "#rack2 EIŁÓWŻŃ\r\n";

// The text may hold at most seven letters, as the loop does not check the end of the rack.
// Converting first gives one byte a letter, so the index in the string is also the slot. Slots
// past the text stay empty, and an empty text gives an empty rack.
TRack RackOfText(const std::string& utf8) {
  TRack rack;
  rack.fill(kNoTile);
  const std::string letters = Utf8ToCp1250(utf8);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // Polish letters lie in the upper half of Windows-1250 and could be negative as plain char,
    // hence the cast before the lookup.
    rack[i] = letters[i] == '?' ? kBlank : LetterCode(static_cast<unsigned char>(letters[i]));
  }
  return rack;
}

TEST(Gcg, ForeignFileImportsAndExportsInOurNotation) {
  const auto words = ComputerWords();
  const TGcgImport back = ImportGcg(kForeign, *words, PlainSettings(2, 3));
  ASSERT_TRUE(back.Game) << Cp1250ToUtf8(back.Error);
  const TSavedGame& game = *back.Game;
  const std::vector<std::string> lines = {": Ala Nowak", ": Ola", ": pas", " 8h kot,5", " j8 ton,4",
                                          ": wymiana 3 liter"};
  EXPECT_EQ(game.Record.Lines, lines);
  EXPECT_EQ(game.Seats[0].Name.Get(), "Ala Nowak");
  // The settings passed in mark both seats as computers, yet the players of the file come back as
  // local ones. The seat kinds are therefore not copied from those settings.
  EXPECT_EQ(game.Seats[0].Kind, TSeatKind::Local);
  EXPECT_EQ(game.Seats[2].Kind, TSeatKind::Empty);
  // The time penalty of 10 is not applied: the score stays 4, though the file goes on to a total
  // of -6.
  EXPECT_EQ(game.Game.Player(1).Score, 4);
  EXPECT_EQ(game.Game.Player(2).Score, 5);
  EXPECT_EQ(Sorted(game.Game.Player(1).Rack), Sorted(RackOfText("ABCEKT?")));
  EXPECT_EQ(Sorted(game.Game.Player(2).Rack), Sorted(RackOfText("EIŁÓWŻŃ")));
  // Move 2 is Ala's second turn, after her pass and Ola's KOT. The tiles of the withdrawn OKT are
  // back on the rack by then.
  EXPECT_EQ(Sorted(game.Record.Moves[2].Rack()), Sorted(RackOfText("ABCKNOT")));
  EXPECT_FALSE(game.Game.GameOver);
  EXPECT_EQ(game.Game.CurrentSeat, 1);

  const std::string gcg = ExportGcg(game);
  // The nick is made from the name again; the move taken off is the pass it became.
  for (const char* line : {">Ala_Nowak: ABCKNOT - +0 0\n", " 8H KOT +5 5\n", ">Ala_Nowak: ABCKNOT J8 .ON +4 4\n",
                           "#player1 Ala_Nowak Ala Nowak\n", "#rack1 ABCEKT?\n"}) {
    EXPECT_NE(gcg.find(line), std::string::npos) << line << " in\n" << gcg;
  }
}

TEST(Gcg, EndOfGameGivesTheRacksLeftToTheSeatThatWentOut) {
  const auto words = ComputerWords();
  TSavedGame game = SelfPlayGame(words, std::make_shared<TWordGraphSource>(), 7, 2, 3, 4);
  // A game stopped after four moves is turned into a finished one by hand. This fixes the racks
  // left at the end, which real play would make depend on the computer's moves.
  game.Game.GameOver = true;
  game.Game.BagCount = 0;
  game.Game.Player(1).Rack = RackOfText("");
  game.Game.Player(2).Rack = RackOfText("AŻ?");
  const std::string gcg = ExportGcg(game);
  // A is worth 1, Ż 5 and the blank 0, so the rack costs 6 and the seat that went out gains 6. The
  // searched text stops before the running total, which depends on the four moves played.
  const std::size_t left = gcg.find(">Komputer_2: AŻ? (AŻ?) -6 ");
  const std::size_t gained = gcg.find(">Komputer_1: (AŻ?) +6 ");
  ASSERT_NE(left, std::string::npos) << gcg;
  EXPECT_GT(gained, left) << gcg;
  EXPECT_EQ(gcg.find("#rack"), std::string::npos) << gcg;
}

struct TRefusal {
  const char* what;
  const char* moves;  // after the two "#player" lines
  int line;
  const char* reason;  // Windows-1250
};

TEST(Gcg, RefusedFileStopsAtItsLineWithTheReason) {
  const auto words = ComputerWords();
  const TRefusal cases[] = {
      {"word not in the list", ">ala: ABCDKOT 8H OKT +5 5\n", 3, "W s\xB3owniku nie ma: okt"},
      {"wrong score", ">ala: ABCDKOT 8H KOT +6 6\n", 3, "Ruch daje 5 pkt, a plik podaje 6"},
      {"tile not on the rack", ">ala: ABCDEFG 8H KOT +5 5\n", 3, "P\xB3ytki K nie ma na stojaku"},
      {"square taken", ">ala: ABCDKOT 8H KOT +5 5\n>ola: 8I TON +4 4\n", 4, "Pole 8I jest ju\xBF zaj\xEAte"},
      {"no score", ">ala: ABCDKOT 8H KOT +5 5\n>ola: 8I TON\n", 4, "Nieczytelny wiersz"},
      {"not through the centre", ">ala: ABCDKOT 1A KOT +5 5\n", 3, "Ruch niezgodny z zasadami: Nieprawid\xB3owy ruch"},
      {"out of turn", ">ala: ABCDKOT 8H KOT +5 5\n>ala: ABCDEFG - +0 5\n", 4, "Teraz ruch gracza 2, nie 1"},
      {"a kept tile gone", ">ala: ABCDKOT 8H KOT +5 5\n>ola: - +0 0\n>ala: EFGHIJL - +0 5\n", 5,
       "Na stojaku zosta\xB3" "a p\xB3ytka A"},
      {"fourth exchange", ">ala: -A +0 0\n>ola: - +0 0\n>ala: -A +0 0\n>ola: - +0 0\n>ala: -A +0 0\n"
       ">ola: - +0 0\n>ala: -A +0 0\n", 9, "Mo\xBFna wymienia\xE6 tylko 3 razy"},
      {"after the end", ">ala: - +0 0\n>ola: - +0 0\n>ala: - +0 0\n>ola: - +0 0\n>ala: - +0 0\n", 7,
       "Gra ju\xBF si\xEA sko\xF1" "czy\xB3" "a"},
      {"off the board", ">ala: ABCDKOT 8N KOT +5 5\n", 3, "Wyraz wychodzi poza plansz\xEA"},
      {"a dot on an empty field", ">ala: ABCDKOT 8H KOT +5 5\n>ola: 9H .ON +2 2\n", 4, "Na polu 9H nie le\xBFy"},
      {"taken off with nothing before", ">ala: ABCDKOT -- -5 0\n", 3, "Wycofany ruch"},
      {"three blanks", ">ala: 8H kot +0 0\n", 3, "Nie ma ju\xBF wolnej p\xB3ytki ?"},
      {"racks left that do not fit", ">ala: ABCDKOT 8H KOT +5 5\n>ala: (ŻÓŁ) +13 18\n", 4,
       "Gracz ma wi\xEA" "cej p\xB3ytek, ni\xBF pokazuje stojak"},
  };
  for (const TRefusal& c : cases) {
    const std::string file = std::string("#player1 ala Ala\n#player2 ola Ola\n") + c.moves;
    const TGcgImport back = ImportGcg(file, *words, PlainSettings(2, 3));
    EXPECT_FALSE(back.Game) << c.what;
    // The error is in Windows-1250, so it is converted for the test output, while the comparisons
    // work on the raw bytes.
    EXPECT_EQ(back.Line, c.line) << c.what << ": " << Cp1250ToUtf8(back.Error);
    // The table holds just the telling part of a reason, so a substring is enough here; the
    // "Wiersz" prefix is checked separately.
    EXPECT_NE(back.Error.find(c.reason), std::string::npos) << c.what << ": " << Cp1250ToUtf8(back.Error);
    EXPECT_TRUE(back.Error.starts_with("Wiersz " + std::to_string(c.line) + ": ")) << c.what;
  }
}

// Whatever the bytes, the import ends with a game or a line and a reason.
void ExpectNoCrash(const std::string& file, const TWordStore& words) {
  const TGcgImport back = ImportGcg(file, words, PlainSettings(2, 3));
  if (back.Game) return;
  EXPECT_GE(back.Line, 1) << file;
  EXPECT_TRUE(back.Error.starts_with("Wiersz ")) << file;
}

TEST(Gcg, BrokenFilesAreToldNeverCrash) {
  const auto words = ComputerWords();
  // Fragments that stop halfway, numbers too large or out of range, racks with too many letters,
  // squares off the board, unbalanced brackets, and turns or players that do not fit together.
  const char* broken[] = {"", ">", ">:", ">a:", ">a: +", "#player1", "#player9 x", "#player1 a\n#player2 a",
                          "#kem-seed -1", "#kem-seed 99999999999", "#kem-time 31 0", "#kem-level 9",
                          "#kem-computer 0", "#rack1 abc", "#rack1 ABCDEFGH", ">a: ?????????? 8H A +1",
                          ">a: 8H (((( +1", ">a: 99Z KOT +5", ">a: Z99 KOT +5", ">a: A1 .............. +0",
                          ">a: A1 ................ +0", ">a: 8H K)OT( +5", ">a: (ABC +1", ">a: -- -5 0",
                          ">a: -0 +0", ">a: -99 +0", ">a: -ABCDEFGH +0", ">a: (ABCDEFGHIJKLMNOPRSTUWYZ) +1",
                          ">a: - +0\n>b: - +0\n>c: - +0\n>d: - +0\n>e: - +0",
                          "\xFF\xFE>\x00a: 8H KOT +5", ">a: 8H KOT +99999999999", ">a: 8H . +0",
                          "#kem-seed 5\n#player1 a A\n#player2 b B\n>b: 8H KOT +5\n>a: 8H KOT +5"};
  for (const char* file : broken) ExpectNoCrash(file, *words);

  const std::string gcg = ExportGcg(SelfPlayGame(words, std::make_shared<TWordGraphSource>(), 5, 4, 2, 0));
  // A fixed seed and plain remainders, with no library distribution, give the same sequence of
  // edits on each run for the same starting file.
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    std::string file = gcg;
    // One to four edits of at most 8 bytes each remove no more than 32 bytes. The file of a whole
    // game is far longer, so the remainder by file.size() below never divides by zero.
    for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) {
      const std::size_t at = random() % file.size();
      // These are mostly characters with a meaning in the format, so an edit is likely to reach
      // deeper than a first check. The last two are the halves of a UTF-8 Ł; placed singly, they
      // make broken text.
      const char bytes[] = " .-+?()\n#>:0123456789AKOTaz\xC5\x81";
      // About one edit in three deletes 1 to 8 bytes, and erase stops at the end of the string by
      // itself. The others overwrite one byte; sizeof counts the closing zero of the literal, so 1
      // is taken off to leave it out.
      if (random() % 3 == 0) file.erase(at, 1 + random() % 8);
      else file[at] = bytes[random() % (sizeof bytes - 1)];
    }
    ExpectNoCrash(file, *words);
  }
}

}  // namespace
}  // namespace kem::test
