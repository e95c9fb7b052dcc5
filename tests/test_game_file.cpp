// The saved game file: what is written reads back the same, and damaged, cut,
// foreign or impossible files are refused whole with a message.
#include <gtest/gtest.h>

#include <random>

#include "savegame/game_file.h"
#include "savegame/saved_game.h"
#include "settings/settings_layout.h"
#include "tests/dictionary_test_support.h"
#include "tests/saved_game_fixture.h"

namespace kem::test {
namespace {

// Three computers after 14 moves, with time limits.
const TSavedGame& SampleGame() {
  // Played once, at the first call, and shared by the tests after that; a test that wants to
  // change the game takes a copy. The table is gone when the lambda returns, so the captured game
  // has to stand without it.
  static const TSavedGame saved = [] {
    TThreadedTable t({1, 1, 1});
    TGameContext ctx = t.Context();
    EXPECT_TRUE(StartGame(ctx, 7));
    PlayComputerMoves(t, 14);
    return CaptureGame(ctx);
  }();
  return saved;
}

// Encodes anew at each call, so a caller may damage its bytes without touching another's.
std::vector<std::uint8_t> SampleBytes() { return EncodeGameFile(SampleGame()); }

// Rewrites the header so that the body is taken as whole.
void Reseal(std::vector<std::uint8_t>& bytes) {
  // Size and checksum cover the body alone, so header bytes may be changed without sealing again.
  // The input must hold at least a whole header, or this subtraction wraps round.
  const std::uint32_t size = static_cast<std::uint32_t>(bytes.size() - kGameFileHeaderSize);
  const std::uint32_t crc = GameFileChecksum(std::span(bytes).subspan(kGameFileHeaderSize));
  // Both numbers are stored low byte first, the size at bytes 8 to 11 and the checksum at 12 to
  // 15: a size of 0x1234 puts 0x34 at 8 and 0x12 at 9.
  for (int i = 0; i < 4; ++i) {
    bytes[8 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    bytes[12 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
  }
}

TEST(GameFile, RoundTripKeepsEverythingToContinue) {
  const TSavedGame& saved = SampleGame();
  ASSERT_EQ(saved.Record.Moves.size(), 14u);
  const TGameFileRead read = DecodeGameFile(SampleBytes());
  ASSERT_TRUE(read.Game) << read.Error;
  const TSavedGame& back = *read.Game;
  EXPECT_EQ(KeptPosition(back.Game), KeptPosition(saved.Game));
  EXPECT_EQ(EncodeGameBlock(back.Settings), EncodeGameBlock(saved.Settings));
  EXPECT_EQ(back.Seats, saved.Seats);
  EXPECT_EQ(back.Seats[1].Name.Get(), "Komputer");
  EXPECT_EQ(back.Record.Lines, saved.Record.Lines);
  EXPECT_EQ(back.Record.StartSeed, 7u);
  EXPECT_EQ(back.Record.TurnStartLines, saved.Record.TurnStartLines);
  EXPECT_EQ(KeptPosition(back.Record.TurnStart), KeptPosition(saved.Record.TurnStart));
  // Has to stop the test on a mismatch, since the loop indexes both lists by the length of one.
  ASSERT_EQ(back.Record.Moves.size(), saved.Record.Moves.size());
  for (std::size_t i = 0; i < back.Record.Moves.size(); ++i) {
    const TPlayedMove& a = back.Record.Moves[i];
    const TPlayedMove& b = saved.Record.Moves[i];
    EXPECT_EQ(a.Move, b.Move) << i;
    EXPECT_EQ(a.Rack(), b.Rack()) << i;
    EXPECT_EQ(a.LinesBefore, b.LinesBefore) << i;
    EXPECT_EQ(KeptPosition(a.Before), KeptPosition(b.Before)) << i;
  }
  // Catches what the comparisons above don't name: a stored value that read back changed would
  // give other bytes here.
  EXPECT_EQ(EncodeGameFile(back), SampleBytes());
}

// The hints asked for go with the game (the results and "U\xBFyte" show them); a file
// written before they were kept reads as none asked for.
TEST(GameFile, HintsAskedForAreKeptAndOlderFilesReadAsNone) {
  TSavedGame saved = SampleGame();
  saved.Record.HintsUsed = {3, 0, 12, 0};
  const std::vector<std::uint8_t> bytes = EncodeGameFile(saved);
  const TGameFileRead read = DecodeGameFile(bytes);
  ASSERT_TRUE(read.Game) << read.Error;
  EXPECT_EQ(read.Game->Record.HintsUsed, saved.Record.HintsUsed);

  // The hint counts end the file, two bytes a seat; without them, and with version 1 in bytes 6
  // and 7, this is a file of the older form. The body is shorter now, so it needs sealing again.
  std::vector<std::uint8_t> older(bytes.begin(), bytes.end() - 2 * kSeats);
  older[6] = 1;
  older[7] = 0;
  Reseal(older);
  const TGameFileRead old = DecodeGameFile(older);
  ASSERT_TRUE(old.Game) << old.Error;
  EXPECT_EQ(old.Game->Record.HintsUsed, (std::array<int, kSeats>{}));
  EXPECT_EQ(old.Game->Record.Lines, saved.Record.Lines);

  // Needs no new seal, as the version lies in the header, outside the checksum.
  older[6] = 0;
  EXPECT_EQ(DecodeGameFile(older).Error, "Plik gry pochodzi z innej wersji programu");
}

TEST(GameFile, DamagedCutOrForeignFilesAreRefused) {
  const std::vector<std::uint8_t> good = SampleBytes();
  // `at` is an offset from the start of the file, header included, and `value` the byte to put
  // there.
  struct Case {
    const char* name;
    std::size_t at;
    std::uint8_t value;
    const char* error;
  } cases[] = {
      {"body byte", good.size() / 2, 0, "Plik gry jest uszkodzony lub niepe\xB3ny"},
      {"checksum", 12, 0, "Plik gry jest uszkodzony lub niepe\xB3ny"},
      {"version", 6, 2, "Plik gry pochodzi z innej wersji programu"},
      {"magic", 0, 'X', "To nie jest plik zapisanej gry"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    // Makes sure that the byte really changes: with a value of 0, a byte that is already 0 becomes
    // 1 and any other becomes 0.
    bytes[c.at] = bytes[c.at] == c.value ? static_cast<std::uint8_t>(c.value + 1) : c.value;
    const TGameFileRead read = DecodeGameFile(bytes);
    EXPECT_FALSE(read.Game) << c.name;
    EXPECT_EQ(read.Error, c.error) << c.name;
  }
  // Every length from nothing to one byte short, so the cuts fall inside the header as well as the
  // body.
  for (std::size_t size = 0; size < good.size(); ++size) {
    const TGameFileRead read = DecodeGameFile(std::span(good).first(size));
    ASSERT_FALSE(read.Game) << "cut at " << size;
    ASSERT_FALSE(read.Error.empty()) << "cut at " << size;
  }
  std::vector<std::uint8_t> longer = good;
  // The stored size must match exactly: one spare byte at the end is refused too.
  longer.push_back(0);
  EXPECT_FALSE(DecodeGameFile(longer).Game);
}

// A whole, correctly sealed file whose contents no game can reach.
TEST(GameFile, ImpossibleContentsAreRefused) {
  // The lowest cell with a letter on it, or -1 on a bare board. The blank case uses the result as
  // an index, so the sample game must have a tile laid.
  const auto firstLaid = [](const TGameState& game) {
    for (int cell = 0; cell < kBoardCells; ++cell) {
      if (game.Letters[cell] != 0) return cell;
    }
    return -1;
  };
  // Each case breaks one rule and leaves the rest alone. "101 tiles" adds a real tile to the bag,
  // so only the total is wrong, while "bag over 100" has a count that is out of range by itself.
  // The move of another seat uses seat % 3 + 1, which turns 1, 2, 3 into 2, 3, 1: still a seat in
  // play, but not the one whose move it was.
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(TSavedGame&, int laid);
    const char* error;
  } cases[] = {
      {"101 tiles", [](TSavedGame& s, int) { s.Game.BagTiles[++s.Game.BagCount] = 5; },
       "nieprawid\xB3owa liczba p\xB3ytek"},
      {"99 tiles", [](TSavedGame& s, int) { --s.Game.BagCount; }, "nieprawid\xB3owa liczba p\xB3ytek"},
      {"blank without a letter",
       [](TSavedGame& s, int laid) { s.Game.FieldKinds[laid] = kFieldBlankTile, s.Game.Letters[laid] = 0; },
       "blank bez litery"},
      {"letter on a layout field", [](TSavedGame& s, int) { s.Game.Letters[0] = 3; },
       "nieprawid\xB3owa plansza"},
      {"bag over 100", [](TSavedGame& s, int) { s.Game.BagCount = 101; }, "nieprawid\xB3owa liczba p\xB3ytek"},
      {"tile code 40 on a rack", [](TSavedGame& s, int) { s.Game.Players[0].Rack[0] = 40; },
       "nieprawid\xB3owa p\xB3ytka na stojaku"},
      {"score 2^31 - 1", [](TSavedGame& s, int) { s.Game.Players[1].Score = 2147483647; },
       "nieprawid\xB3owy wynik"},
      {"score far below zero", [](TSavedGame& s, int) { s.Game.Players[0].Score = -2147483647 - 1; },
       "nieprawid\xB3owy wynik"},
      {"a clock at the bottom of its range",
       [](TSavedGame& s, int) { s.Game.Players[1].GameClock = -2147483647 - 1; },
       "nieprawid\xB3owy limit czasu"},
      {"seat 4 not in play on turn", [](TSavedGame& s, int) { s.Game.CurrentSeat = 4; },
       "nieprawid\xB3owy gracz przy ruchu"},
      {"a move of another seat",
       [](TSavedGame& s, int) { s.Record.Moves[3].Move.Seat = s.Record.Moves[3].Move.Seat % 3 + 1; },
       "nieprawid\xB3owy ruch w historii gry"},
      {"history before the first turn", [](TSavedGame& s, int) { s.Record.Moves[2].Before.BagCount = 0; },
       "nieprawid\xB3owa liczba p\xB3ytek"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that the changes don't add up.
    TSavedGame saved = SampleGame();
    c.change(saved, firstLaid(saved.Game));
    // The encoder writes the impossible game with a correct size and checksum, so the refusal has
    // to come from the checks on the contents.
    const TGameFileRead read = DecodeGameFile(EncodeGameFile(saved));
    EXPECT_FALSE(read.Game) << c.name;
    EXPECT_EQ(read.Error, std::string("Plik gry jest uszkodzony: ") + c.error) << c.name;
  }
  TSavedGame seats = SampleGame();
  // The seat list and the settings block now disagree about seat 4; this gets the general message,
  // without a reason after a colon.
  seats.Seats[3].Kind = TSeatKind::Computer;  // the game block says "Brak"
  EXPECT_EQ(DecodeGameFile(EncodeGameFile(seats)).Error, "Plik gry jest uszkodzony lub niepe\xB3ny");
}

// Changed, cut and lengthened bodies, sealed again so that the reader gets past the
// checksum: nothing may crash or read out of bounds, and what is accepted must be
// written back the same.
TEST(GameFile, FuzzedBodiesNeverHalfLoad) {
  const std::vector<std::uint8_t> good = SampleBytes();
  // A fixed seed, so a failing round comes back at the next run.
  std::mt19937 random(2024);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::uint8_t> bytes = good;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      // Picks from the body only: the header keeps its magic and version, and the reader gets as
      // far as the contents.
      const std::size_t at = kGameFileHeaderSize + random() % (bytes.size() - kGameFileHeaderSize);
      bytes[at] = static_cast<std::uint8_t>(random());
    }
    // About one round in four cuts the body, to anything from 0 bytes to one less than it had; the
    // header stays whole, as Reseal needs.
    if (random() % 4 == 0) bytes.resize(kGameFileHeaderSize + random() % (bytes.size() - kGameFileHeaderSize));
    Reseal(bytes);
    const TGameFileRead read = DecodeGameFile(bytes);
    if (!read.Game) {
      ASSERT_FALSE(read.Error.empty());
      continue;
    }
    // An accepted file is compared with its own second writing, not with the fuzzed bytes: what
    // was read must survive another trip unchanged.
    const TGameFileRead again = DecodeGameFile(EncodeGameFile(*read.Game));
    ASSERT_TRUE(again.Game) << again.Error;
    EXPECT_EQ(EncodeGameFile(*again.Game), EncodeGameFile(*read.Game));
  }
}

TEST(GameFile, WrittenWholeOrNotAtAll) {
  TTempFolder folder;
  const std::filesystem::path path = folder.Path() / "gra.kemgra";
  ASSERT_TRUE(WriteGameFile(path, SampleGame()));
  TSavedGame other = SampleGame();
  // One more line than in the first file, to tell below which of the two writes is on the disk.
  other.Record.Lines.push_back(": pas");
  ASSERT_TRUE(WriteGameFile(path, other));
  const TGameFileRead read = ReadGameFile(path);
  ASSERT_TRUE(read.Game) << read.Error;
  EXPECT_EQ(read.Game->Record.Lines.back(), ": pas");
  // The second write replaced the first, and neither left a helper file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

  // A missing folder makes the write fail; it is not created on the way.
  EXPECT_FALSE(WriteGameFile(folder.Path() / "brak" / "gra.kemgra", SampleGame()));
  EXPECT_EQ(ReadGameFile(folder.Path() / "brak.kemgra").Error, "Nie mo\xBFna otworzy\xE6 pliku gry");
}

}  // namespace
}  // namespace kem::test
