// The snapshot a host sends a player who comes back into a running game: what it
// carries and what it keeps back, its parts, and who may come back at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "net/net_snapshot.h"
#include "net/seat_return.h"
#include "tests/headless_fixture.h"

namespace kem {
namespace {

// Ala (seat 1), the computer (seat 2) and Ola (seat 3) after a deal from seed 11,
// with five tiles of the bag laid on row 7 (the first blank among them as "e") and
// a record of a few lines.
struct TSnapshotTable {
  // The order counts: the deal fills the racks and the bag, and the row is then drawn from that
  // bag. Tiles on board, racks and bag thus still add up to the full set, which the decoder
  // insists on.
  TSnapshotTable() {
    test::Seat(table, {2, 1, 3, 0});
    TGameContext ctx = table.Context();
    EXPECT_TRUE(StartGame(ctx, 11));
    TGameState& game = table.Game;
    for (int x = 5; x < 10; ++x) {
      const std::uint8_t tile = DrawTile(game);
      const int cell = FieldIndex(x, 7);
      // A blank on the board has a field kind of its own, and Letters holds the letter it stands
      // for. Without that kind it would be counted as a real "e".
      game.FieldKinds[cell] = tile == kBlank ? kFieldBlankTile : kFieldLetterTile;
      game.Letters[cell] = tile == kBlank ? test::Letter("e") : tile;
      game.NewTiles[cell] = 1;
    }
    // These values differ from those of the other seats, so a score or clock that is lost or put
    // on the wrong seat is noticed.
    game.Player(1).Score = 31;
    game.Player(3).GameClock = 1234;
    AddRecordLine(table.Record, "1. Ala: pas");
  }
  // By default only the rack of seat 1 is shown, which makes that player the receiver.
  TGameSnapshot Snapshot(std::array<bool, kSeats> shown = {true, false, false, false}) const {
    return TakeSnapshot(table.Game, table.Record, table.Settings, table.LocalSeats, shown);
  }

  THeadlessGame table;
};

// Feeds the messages in order and returns the answer to the last one. A snapshot handed out
// earlier fails the check, since the run would not have been complete yet.
std::optional<TGameSnapshot> Assemble(const std::vector<TWireBytes>& messages) {
  TSnapshotAssembler assembler;
  std::optional<TGameSnapshot> whole;
  for (const TWireBytes& message : messages) {
    EXPECT_FALSE(whole) << "a snapshot before its last part";
    whole = assembler.Feed(message);
  }
  return whole;
}

TEST(NetSnapshot, CarriesWhatThePlayerMaySeeAndOnlyTheirRack) {
  const TSnapshotTable t;
  const TGameState& game = t.table.Game;
  const std::vector<TWireBytes> messages = EncodeNetSnapshot(t.Snapshot());
  ASSERT_GT(messages.size(), 1u);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    // The parts share one fixed size, however much of the body each holds. Byte 1 is the part's
    // index from 0 and byte 2 the count of parts.
    EXPECT_EQ(messages[i].size(), kNetSnapshotSize);
    EXPECT_EQ(NetMessageKind(messages[i]), TNetMessageKind::nmSnapshot);
    EXPECT_EQ(messages[i][1], i);
    EXPECT_EQ(messages[i][2], messages.size());
    EXPECT_FALSE(DecodeNetMove(messages[i]) || DecodeNetText(messages[i]) ||
                 DecodeNetSettings(messages[i]) || DecodeNetControl(messages[i]));
  }
  const auto back = Assemble(messages);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, t.Snapshot());
  const TGameState& seen = back->Game;
  EXPECT_EQ(seen.Letters, game.Letters);
  EXPECT_EQ(seen.FieldKinds, game.FieldKinds);
  EXPECT_EQ(seen.NewTiles, game.NewTiles);
  EXPECT_EQ(seen.CurrentSeat, game.CurrentSeat);
  EXPECT_EQ(seen.BagCount, game.BagCount);
  // The number of tiles in the bag is public, but which ones they are is not, so the array arrives
  // zeroed. The random seed does too, as it would let the receiver work out later draws.
  EXPECT_EQ(seen.BagTiles, decltype(seen.BagTiles){});
  EXPECT_EQ(seen.Random.Seed, 0u);
  // The receiver's own seat arrives whole, its rack included.
  EXPECT_EQ(seen.Player(1), game.Player(1));
  for (int seat : {2, 3}) {
    EXPECT_EQ(seen.Player(seat).Score, game.Player(seat).Score);
    EXPECT_EQ(seen.Player(seat).GameClock, game.Player(seat).GameClock);
    EXPECT_EQ(TilesOn(seen.Player(seat).Rack), TilesOn(game.Player(seat).Rack));
    // A hidden rack keeps its number of tiles, with kHiddenTile in place of each: the count of
    // hidden tiles equals the count of real ones.
    EXPECT_EQ(std::count(seen.Player(seat).Rack.begin(), seen.Player(seat).Rack.end(), kHiddenTile),
              TilesOn(game.Player(seat).Rack));
  }
  EXPECT_EQ(TilesOn(seen.Player(4).Rack), 0);
  EXPECT_EQ(back->Lines, t.table.Record.Lines);
  EXPECT_EQ(back->SeatNames, (std::array<std::string, kSeats>{"Ala", "", "Ola", ""}));
  // A person's controller is rewritten to the seat number plus 1, so seat 3 changes from 3 to 4
  // while seat 1 keeps 2. The computer's 1 and the empty seat's 0 stay as they are.
  EXPECT_EQ(back->Settings.PlayerController, (std::array<std::uint8_t, kSeats>{2, 1, 4, 0}));
  // The seat lists are rebuilt from the names in the snapshot, and the name passed in decides
  // which seat counts as local.
  const TSessionSeatLists seats = SnapshotSeatLists(*back, "Ola");
  EXPECT_EQ(SeatName(back->Settings, seats, 3), "Ola");
  EXPECT_TRUE(IsLocalSeat(back->Settings, seats, 3));
  EXPECT_FALSE(IsLocalSeat(back->Settings, seats, 1));
}

// Secret state is changed while the public state stays equal, and the encoded bytes must not
// change with it. Comparing whole messages would reveal a leak in whatever field it occurred.
TEST(NetSnapshot, OtherRacksTheBagOrderAndTheSeedNeverReachTheWire) {
  TSnapshotTable t;
  const std::vector<TWireBytes> before = EncodeNetSnapshot(t.Snapshot());
  TGameState& game = t.table.Game;
  std::swap(game.Player(2).Rack[0], game.BagTiles[1]);
  std::swap(game.Player(3).Rack[6], game.BagTiles[game.BagCount]);
  // Tiles in the bag occupy indexes 1 to BagCount, hence the offsets. Counts stay the same; only
  // the order of the draw changes.
  std::reverse(game.BagTiles.begin() + 1, game.BagTiles.begin() + game.BagCount + 1);
  game.Random.Seed ^= 0x5A5A5A5A;
  EXPECT_EQ(EncodeNetSnapshot(t.Snapshot()), before);
  // After the reversal BagTiles[1] is the tile that seat 3 gave up two steps above. The deal from
  // a fixed seed makes this swap the same in each run.
  std::swap(game.Player(1).Rack[0], game.BagTiles[1]);  // the receiver's own rack does show
  EXPECT_NE(EncodeNetSnapshot(t.Snapshot()), before);
}

// The end of the game overrides the flags: the snapshot asks for seat 1 alone, yet the racks of
// all three players come through. The bag stays hidden even then.
TEST(NetSnapshot, OnceTheGameIsOverEveryRackShowsForTheResults) {
  TSnapshotTable t;
  t.table.Game.GameOver = true;
  const auto back = DecodeSnapshotBody(EncodeSnapshotBody(t.Snapshot()));
  ASSERT_TRUE(back);
  for (int seat = 1; seat <= 3; ++seat) EXPECT_EQ(back->Game.Player(seat).Rack, t.table.Game.Player(seat).Rack);
  EXPECT_EQ(back->Game.BagTiles, decltype(back->Game.BagTiles){});
}

TEST(NetSnapshot, ImpossibleSnapshotsAreRefused) {
  const TSnapshotTable t;
  // The unspoilt snapshot must pass, so that each refusal below can be put down to its one change.
  ASSERT_TRUE(DecodeSnapshotBody(EncodeSnapshotBody(t.Snapshot())));
  struct TCase {
    const char* What;
    std::function<void(TGameSnapshot&)> Spoil;
  };
  const TCase cases[] = {
      {"a tile too many", [](TGameSnapshot& s) { s.Game.BagCount += 1; }},
      {"a letter more often than the set has it",
       [](TGameSnapshot& s) {
         for (const int x : {0, 1}) {
           s.Game.FieldKinds[FieldIndex(x, 0)] = kFieldLetterTile;
           s.Game.Letters[FieldIndex(x, 0)] = test::Letter("f");  // one f in the set
         }
         // Two tiles leave the bag for the two laid on the board, so the total stays right and
         // only the count of that letter is too high.
         s.Game.BagCount -= 2;
       }},
      {"a seat out of play on turn", [](TGameSnapshot& s) { s.Game.CurrentSeat = 4; }},
      {"a controller naming another seat's player", [](TGameSnapshot& s) { s.Settings.PlayerController[0] = 3; }},
      {"a person's seat without a name", [](TGameSnapshot& s) { s.SeatNames[0].clear(); }},
      {"a name on the computer's seat", [](TGameSnapshot& s) { s.SeatNames[1] = "Ela"; }},
      {"tiles on a seat out of play", [](TGameSnapshot& s) { s.Game.Player(4).Rack[0] = kBlank; }},
      {"a field neither layout nor tile", [](TGameSnapshot& s) { s.Game.FieldKinds[FieldIndex(0, 1)] = 9; }},
      {"a limit out of range", [](TGameSnapshot& s) { s.Game.MoveLimit = -1; }},
  };
  for (const TCase& c : cases) {
    TGameSnapshot spoilt = t.Snapshot();
    // Each case spoils a fresh snapshot. The encoder writes impossible values as they are, which
    // leaves the refusal to the decoder.
    c.Spoil(spoilt);
    EXPECT_FALSE(DecodeSnapshotBody(EncodeSnapshotBody(spoilt))) << c.What;
  }
  TWireBytes body = EncodeSnapshotBody(t.Snapshot());
  body.push_back(0);
  EXPECT_FALSE(DecodeSnapshotBody(body)) << "a byte left over";
  // One byte was added above, so taking away two leaves the body one byte short.
  body.resize(body.size() - 2);
  EXPECT_FALSE(DecodeSnapshotBody(body)) << "cut short";
}

TEST(NetSnapshot, PartsCountOnlyWholeAndInOrder) {
  const TSnapshotTable t;
  const std::vector<TWireBytes> parts = EncodeNetSnapshot(t.Snapshot());
  // The runs below name parts up to index 3, so at least four must exist.
  ASSERT_GE(parts.size(), 4u);
  // Indexes into the parts; -1 a chat line, -2 part 1 claiming another count. The
  // parts from 4 on follow each run.
  const auto message = [&](int i) {
    if (i == -1) return EncodeNetText({TTextKind::ntChat, "hej"});
    if (i >= 0) return parts[static_cast<std::size_t>(i)];
    TWireBytes bad = parts[1];
    // Byte 2 is the count of parts; raising it makes this part disagree with the run that part 0
    // began.
    bad[2] += 1;
    return bad;
  };
  // A gap, a swap or a foreign message breaks a run, and the parts that follow cannot mend it.
  // Only part 0 starts afresh, as in the run 0, 2, 0, 1, 2, 3, which ends whole.
  const struct {
    const char* What;
    std::vector<int> Run;
    bool Whole;
  } cases[] = {
      {"all in order", {0, 1, 2, 3}, true},
      {"one missing", {0, 2, 3}, false},
      {"two swapped", {0, 2, 1, 3}, false},
      {"another message between", {0, -1, 1, 2, 3}, false},
      {"a part claiming another count", {0, -2, 2, 3}, false},
      {"a new start after a broken run", {0, 2, 0, 1, 2, 3}, true},
  };
  for (const auto& c : cases) {
    TSnapshotAssembler assembler;
    std::optional<TGameSnapshot> whole;
    // The result is overwritten at each step, so what counts is the answer to the very last part.
    for (const int i : c.Run) whole = assembler.Feed(message(i));
    for (std::size_t i = 4; i < parts.size(); ++i) whole = assembler.Feed(parts[i]);
    EXPECT_EQ(whole.has_value(), c.Whole) << c.What;
  }
  TWireBytes empty = parts[0];
  // With bytes 4 and 5 at zero the part counts as empty and is refused.
  empty[4] = empty[5] = 0;
  EXPECT_FALSE(DecodeNetSnapshotPart(empty));
  TWireBytes beyond = parts[0];
  // The index is set equal to the count, one past the last part.
  beyond[1] = beyond[2];
  EXPECT_FALSE(DecodeNetSnapshotPart(beyond));
  TWireBytes cut = parts[0];
  cut.pop_back();
  EXPECT_FALSE(DecodeNetSnapshotPart(cut));
}

TEST(SeatReturn, OnlyTheGonePlayerOfASeatMayComeBack) {
  TGameSettings settings;
  // A controller from 2 up points into the list of players: 2 is the first and 3 the second. The
  // third listed player therefore has no seat in this game.
  settings.PlayerController = {2, 3, 1, 0};  // Ala, Bartek, the computer
  const TSessionSeatLists seats({{1, "Ala"}, {2, "Bartek"}, {3, "Celina"}}, "Ala");
  // The second player is missing here, which is what makes a return possible.
  const std::vector<TSessionPlayer> connected = {{1, "Ala"}, {3, "Celina"}, {5, "Darek"}};
  // A name in use by someone connected is turned down as taken, with or without a seat. Names must
  // match exactly, so "bartek" finds no seat, and neither do the Polish words for the computer and
  // for an empty seat.
  const struct {
    const char* Name;
    TReturnVerdict Verdict;
  } cases[] = {
      {"Bartek", TReturnVerdict::Welcome},   // his seat, and he is gone
      {"Ala", TReturnVerdict::NameTaken},    // her seat, but she is here
      {"Darek", TReturnVerdict::NameTaken},  // here, without a seat
      {"Celina", TReturnVerdict::NameTaken},
      {"Edek", TReturnVerdict::NoSeat},
      {"Komputer", TReturnVerdict::NoSeat},
      {"Brak", TReturnVerdict::NoSeat},
      {"bartek", TReturnVerdict::NoSeat},
  };
  for (const auto& c : cases) EXPECT_EQ(ReturnVerdict(settings, seats, connected, c.Name), c.Verdict) << c.Name;

  // The returning player arrives under a new connection id, 9, which replaces the old 2 in the
  // list. The settings stay untouched because the position in the list is kept, so seat 2 still
  // leads to the same name.
  const TSessionSeatLists back = SeatsReturnedTo(seats, "Bartek", 9);
  EXPECT_EQ(SeatPlayerId(settings, back, 1), 1);
  EXPECT_EQ(SeatPlayerId(settings, back, 2), 9);
  EXPECT_EQ(SeatName(settings, back, 2), "Bartek");
  EXPECT_EQ(back.LocalPlayerName(), "Ala");
  EXPECT_EQ(SeatsOfPlayer(settings, back, 9), std::vector<int>{2});
  // The old id must lead to no seat, or a later player given that number would take over the
  // returned one's place.
  EXPECT_EQ(SeatsOfPlayer(settings, back, 2), std::vector<int>{});
}

}  // namespace
}  // namespace kem
