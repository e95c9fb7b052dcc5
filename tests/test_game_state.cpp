/*
 * Checks the base of the game state: the random generator, the bag, the move record with its byte
 * form, and the seats. The bag draws its numbers from the generator inside TGameState, so the bag
 * tests count generator steps by comparing seeds. That count matters because equal seeds have to
 * lead to equal bags. The seat tests read the same settings through two different name lists, one
 * local and one of a session.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/game_state.h"
#include "rules/seats.h"

namespace kem {
namespace {

TEST(GameRandom, FollowsTheLinearCongruentialStep) {
  TGameRandom r{1};
  // seed 1 -> 134775814; (134775814 * 100) >> 32 = 3
  EXPECT_EQ(r.Random(100), 3u);
  EXPECT_EQ(r.Seed, 134775814u);
  // Unsigned 32-bit arithmetic wraps, which is the modulus the generator needs. The scaling in the
  // next check needs 64 bits, or the high half that forms the result would be lost.
  const std::uint32_t next = 134775814u * 134775813u + 1u;
  EXPECT_EQ(r.Random(1000), static_cast<std::uint32_t>((std::uint64_t{next} * 1000) >> 32));
  TGameRandom wrap{0xFFFFFFFFu};
  wrap.Random(2);
  EXPECT_EQ(wrap.Seed, 0xFFFFFFFFu * 134775813u + 1u);
}

TEST(GameRandom, KnownSequenceFromSeed) {
  TGameRandom r{12345};
  std::vector<std::uint32_t> seen;
  for (int i = 0; i < 6; ++i) seen.push_back(r.Random(10));
  // Worked out independently of this code.
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{3, 2, 0, 5, 6, 3}));
}

TEST(Bag, FillGivesBlanksFirstThenLettersInOrder) {
  TGameState g;
  FillBag(g);
  ASSERT_EQ(g.BagCount, 100);
  EXPECT_EQ(g.BagTiles[1], kBlank);
  EXPECT_EQ(g.BagTiles[2], kBlank);
  EXPECT_EQ(g.BagTiles[3], 1);
  EXPECT_EQ(g.BagTiles[100], 32);
  // The bag counts from 1, with tiles in places 1 to 100, so the sort check skips element 0.
  EXPECT_TRUE(std::is_sorted(g.BagTiles.begin() + 1, g.BagTiles.end()));
}

TEST(Bag, EqualSeedsDealEqualBagsAndAFullShuffleDraws99Numbers) {
  TGameState a, b;
  a.Random.Seed = b.Random.Seed = 777;
  FillBag(a);
  FillBag(b);
  ShuffleBag(a);
  ShuffleBag(b);
  EXPECT_EQ(a.BagTiles, b.BagTiles);
  TGameRandom counter{777};
  // The range given to Random scales the result but does not affect the seed, so 2 serves as well
  // as the ranges the shuffle uses.
  for (int i = 0; i < 99; ++i) counter.Random(2);
  EXPECT_EQ(a.Random.Seed, counter.Seed);
  std::array<int, 33> counts{};
  for (int i = 1; i <= 100; ++i) ++counts[a.BagTiles[i]];
  for (int c = 0; c <= 32; ++c) EXPECT_EQ(counts[c], TileCount(c));
}

TEST(Bag, DrawFromEmptyBagChangesNothing) {
  TGameState g;
  // Refused draws must not push the count below 0. With tiles present, the draw takes the one at
  // index BagCount: of 5 and 9 it gives 9, and one tile is left.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DrawTile(g), kNoTile);
  EXPECT_EQ(g.BagCount, 0);
  g.BagTiles[1] = 5;
  g.BagTiles[2] = 9;
  g.BagCount = 2;
  EXPECT_EQ(DrawTile(g), 9);
  EXPECT_EQ(g.BagCount, 1);
}

// Number of generator steps between two seeds (small distances only).
int StepsBetween(std::uint32_t from, std::uint32_t to) {
  TGameRandom r{from};
  // Compares before stepping, so equal seeds are 0 steps apart. Distances up to 999 are found, and
  // anything further gives -1.
  for (int n = 0; n < 1000; ++n) {
    if (r.Seed == to) return n;
    r.Random(2);
  }
  return -1;
}

TEST(Bag, EveryReturnReshufflesTheWholeBag) {
  TGameState g;
  g.Random.Seed = 42;
  ReturnTile(g, 7);  // bag of 1: no number drawn
  EXPECT_EQ(g.BagCount, 1);
  EXPECT_EQ(g.Random.Seed, 42u);
  FillBag(g);
  for (int i = 0; i < 10; ++i) DrawTile(g);  // k = 90
  const std::uint32_t before = g.Random.Seed;
  ReturnTile(g, 1);
  ReturnTile(g, 2);
  ReturnTile(g, 3);
  EXPECT_EQ(g.BagCount, 93);
  // Shuffling n tiles takes n - 1 numbers. The three returns leave 91, 92 and 93 tiles, so they
  // draw 90 + 91 + 92 = 273. A single shuffle after the last return would draw 92 and put the seed
  // out of step.
  EXPECT_EQ(StepsBetween(before, g.Random.Seed), 90 + 91 + 92);
}

TEST(MoveRecord, LayoutIsTwentyNineBytesInTheFileOrder) {
  TMoveRecord r;
  r.Seat = 3;
  r.Slots[0] = {kSlotOnBoard, 7, 8};
  r.Slots[6] = {kSlotExchange, 2, 0};
  r.BlankLetters[0] = 12;
  r.BlankLetters[6] = 32;
  // Byte 0 is the seat, bytes 1 to 21 are seven slots of state, x and y, and bytes 22 to 28 are
  // the blank letters. Slot 6 therefore starts at 1 + 6 * 3 = 19.
  const TMoveRecordBytes bytes = EncodeMoveRecord(r);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[1], kSlotOnBoard);
  EXPECT_EQ(bytes[2], 7);
  EXPECT_EQ(bytes[3], 8);
  EXPECT_EQ(bytes[19], kSlotExchange);
  EXPECT_EQ(bytes[20], 2);
  EXPECT_EQ(bytes[22], 12);
  EXPECT_EQ(bytes[28], 32);
  EXPECT_EQ(DecodeMoveRecord(bytes), r);
}

TEST(MoveRecord, ResetPutsEveryTileInItsOwnSlot) {
  TGameState g;
  // The 0 in the second slot is a blank, a real tile that must count as in the rack; kNoTile alone
  // marks an empty slot.
  g.Player(2).Rack = {5, 0, 7, 1, 2, kNoTile, kNoTile};
  TMoveRecord r;
  r.Seat = 1;
  r.Slots[3] = {kSlotOnBoard, 9, 4};
  r.BlankLetters[1] = 17;
  ResetMoveRecord(r, g, 2);
  EXPECT_EQ(r.Seat, 2);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(r.Slots[i].State, kSlotInRack);
    EXPECT_EQ(r.Slots[i].X, i);
  }
  EXPECT_EQ(r.Slots[3].Y, 4);  // y keeps its value
  EXPECT_EQ(r.Slots[5].State, kSlotEmpty);
  EXPECT_EQ(r.Slots[6].State, kSlotEmpty);
  EXPECT_EQ(r.BlankLetters[1], 0);  // passed to another seat
  r.BlankLetters[1] = 17;
  // With the seat unchanged, the letter chosen for a blank survives the reset. It was cleared
  // above because the record moved from seat 1 to seat 2.
  ResetMoveRecord(r, g, 2);
  EXPECT_EQ(r.BlankLetters[1], 17);
}

struct SessionLists final : TSeatLists {
  std::string ChoiceText(int index) const override {
    const char* names[] = {"Brak", "Komputer", "Ala", "Olek"};
    return index >= 0 && index < 4 ? names[index] : "";
  }
  bool InSession() const override { return true; }
  std::string LocalPlayerName() const override { return "Olek"; }
};

TEST(Seats, NamesAndLocalSeatsOutsideAndInsideASession) {
  TGameSettings s;
  // Controller values index the choice list: 0 is nobody, 1 the computer, and from 2 on the player
  // names. Seat 1 therefore takes names[0], while the 3 of seat 4 would need a second name.
  s.PlayerController = {2, 1, 0, 3};
  s.PlayersCount = 1;
  std::vector<TPlayerName> names(1);
  names[0].Set("Gracz");
  const TLocalSeatLists local(names);
  EXPECT_EQ(SeatName(s, local, 1), "Gracz");
  EXPECT_EQ(SeatName(s, local, 2), "Komputer");
  EXPECT_EQ(SeatName(s, local, 3), "Brak");
  EXPECT_EQ(SeatName(s, local, 0), "");
  EXPECT_EQ(SeatName(s, local, 5), "");
  EXPECT_TRUE(IsLocalSeat(s, local, 1));
  EXPECT_FALSE(IsLocalSeat(s, local, 2));
  EXPECT_FALSE(IsLocalSeat(s, local, 4));  // index 3 is beyond the one name
  EXPECT_TRUE(SeatInPlay(s, 4));
  EXPECT_FALSE(SeatInPlay(s, 3));
  EXPECT_TRUE(ComputerSeat(s, 2));

  const SessionLists session;
  EXPECT_FALSE(IsLocalSeat(s, session, 1));  // Ala plays at another computer
  // In a session a seat is local when its name matches the local player's: the 3 of seat 4 selects
  // Olek, who plays here.
  EXPECT_TRUE(IsLocalSeat(s, session, 4));
  EXPECT_EQ(SeatName(s, session, 4), "Olek");
}

}  // namespace
}  // namespace kem
