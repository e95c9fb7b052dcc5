#include <gtest/gtest.h>


#include "net/net_snapshot.h"
#include "rules/game_restore.h"
#include "rules/move_evaluation.h"
#include "rules/turn_cycle.h"
#include "settings/settings_layout.h"
#include "tests/headless_fixture.h"

namespace kem {
namespace {

// Every word of two and three letters: a dictionary in which single tiles fit often.
const TWordStore& ShortWords() {
  static const TWordStore store = [] {
    std::vector<std::string> words;
    for (int a = 1; a <= kLetterCount; ++a) {
      for (int b = 1; b <= kLetterCount; ++b) {
        const std::string two = {LetterChar(a), LetterChar(b)};
        words.push_back(Cp1250ToUtf8(two));
        for (int c = 1; c <= kLetterCount; ++c) words.push_back(Cp1250ToUtf8(two + LetterChar(c)));
      }
    }
    return test::MakeWordStore(words);
  }();
  return store;
}

// The script's move for the current seat: now and then an exchange or a pass, else the
// first single tile (field by field, rack slot by slot) that the full check accepts;
// the first move lays two tiles through the centre.
TMoveRecord ScriptedMove(const TGameState& game, int turn) {
  TMoveRecord move;
  ResetMoveRecord(move, game, game.CurrentSeat);
  const TPlayerState& player = game.Player(game.CurrentSeat);
  if (turn % 7 == 3 && game.BagCount >= kExchangeMinBag && player.ExchangesLeft > 0) {
    move.Slots[0].State = move.Slots[1].State = kSlotExchange;
    return move;
  }
  if (turn % 11 == 5) return move;
  if (game.Letters == TBoard{}) {
    move.Slots[0] = {kSlotOnBoard, 7, 7};
    move.Slots[1] = {kSlotOnBoard, 8, 7};
    move.BlankLetters = {1, 1, 1, 1, 1, 1, 1};
    return move;
  }
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (game.Letters[cell] != 0) continue;
    for (int i = 0; i < kRackSize; ++i) {
      if (player.Rack[i] == kNoTile) continue;
      TMoveRecord candidate = move;
      candidate.Slots[i] = {kSlotOnBoard, static_cast<std::uint8_t>(cell / kBoardSize),
                            static_cast<std::uint8_t>(cell % kBoardSize)};
      candidate.BlankLetters[i] = 1;
      if (!PreviewMove(game, candidate).Valid) continue;
      TGameState probe = game;
      if (EvaluateMove(probe, candidate, ShortWords()).Valid) return candidate;
    }
  }
  return move;
}

TEST(WholeGame, PlayedHeadlessToItsEndKeepsEveryTile) {
  THeadlessGame table;
  test::Seat(table, {2, 0, 3, 0});
  table.Words = test::MakeWordStore({});
  TGameContext ctx = table.Context();
  table.Host.DictionaryReady = true;
  // The script's own dictionary is the one the rules judge with.
  TGameContext judged{table.Game, table.Record, table.Settings, *table.Seats, ShortWords(),
                      table.Role, table.Host, table.Host};
  ASSERT_TRUE(StartGame(ctx, 20240601));
  ASSERT_EQ(test::TilesInGame(table), 100);
  int turn = 0;
  int laid = 0;
  for (; !table.Game.GameOver && turn < 400; ++turn) {
    table.Game.LocalMove = ScriptedMove(table.Game, turn);
    const std::size_t before = table.Record.Lines.size();
    SubmitLocalMove(judged, true);
    ASSERT_EQ(table.Record.Lines.size(), before + 1 + (table.Game.GameOver ? 3 : 0));
    ASSERT_EQ(test::TilesInGame(table), 100) << "after turn " << turn;
    laid += table.Record.Lines[before][0] != ':';
  }
  ASSERT_TRUE(table.Game.GameOver);
  EXPECT_GT(laid, 20);
  EXPECT_EQ(table.Host.ResultsShown, 1);
  EXPECT_EQ(table.Record.Lines.size(), 2u + turn + 3u);
  EXPECT_EQ(table.Record.Lines[table.Record.Lines.size() - 3], ": ---");
}

// Seat lists as every peer of one session builds them.
class TSessionSeats final : public TSeatLists {
 public:
  explicit TSessionSeats(std::string local) : local_(std::move(local)) {}
  std::string ChoiceText(int index) const override {
    const char* choices[] = {"Brak", "Komputer", "Ala", "Ola"};
    return index >= 0 && index < 4 ? choices[index] : "";
  }
  bool InSession() const override { return true; }
  std::string LocalPlayerName() const override { return local_; }

 private:
  std::string local_;
};

// What the client holds of the host's game: all of it but the bag, of which only the
// size, and, until the end, the racks of the other seats, of which only the tiles' count.
void ExpectClientsView(const THeadlessGame& host, const THeadlessGame& client, int ownSeat) {
  EXPECT_EQ(client.Game.BagCount, host.Game.BagCount);
  EXPECT_EQ(client.Game.BagTiles, decltype(client.Game.BagTiles){});
  EXPECT_EQ(client.Game.Random.Seed, 0u);
  EXPECT_EQ(client.Game.CurrentSeat, host.Game.CurrentSeat);
  EXPECT_EQ(client.Game.Letters, host.Game.Letters);
  EXPECT_EQ(client.Game.FieldKinds, host.Game.FieldKinds);
  EXPECT_EQ(client.Game.GameOver, host.Game.GameOver);
  for (int seat = 1; seat <= kSeats; ++seat) {
    const TPlayerState& theirs = client.Game.Player(seat);
    EXPECT_EQ(theirs.Score, host.Game.Player(seat).Score) << seat;
    EXPECT_EQ(theirs.ExchangesLeft, host.Game.Player(seat).ExchangesLeft) << seat;
    if (!SeatInPlay(host.Settings, seat)) continue;
    if (seat == ownSeat || host.Game.GameOver) {
      EXPECT_EQ(theirs.Rack, host.Game.Player(seat).Rack) << seat;
    } else {
      EXPECT_EQ(theirs.Rack, HiddenRack(host.Game.Player(seat).Rack)) << seat;
    }
  }
  EXPECT_EQ(client.Record.Lines, host.Record.Lines);
}

// The host deals and judges; after every move the client is sent, as bytes, what its
// player may see, and its game stays the host's in all of that to the end.
TEST(WholeGame, AClientFollowingTheHostsSnapshotsKeepsItsViewOfTheGame) {
  THeadlessGame host, client;
  TSessionSeats hostSeats("Ala");
  test::Seat(host, {2, 3, 0, 0});
  host.Words = test::MakeWordStore({});
  host.Seats = &hostSeats;
  host.Role = NetRole::Host;
  client.Role = NetRole::Client;
  TGameContext hostCtx{host.Game, host.Record, host.Settings, hostSeats, ShortWords(),
                       host.Role, host.Host, host.Host};
  const std::array<bool, kSeats> olasSeat = {false, true, false, false};
  const auto follow = [&] {
    const TWireBytes bytes = EncodeSnapshotBody(TakeSnapshot(host.Game, host.Record, host.Settings, hostSeats, olasSeat));
    const auto snapshot = DecodeSnapshotBody(bytes);
    if (!snapshot) return false;
    const TSessionSeatLists seats = SnapshotSeatLists(*snapshot, "Ola");
    DecodeGameBlock(EncodeGameBlock(snapshot->Settings), client.Settings);
    client.Record.Lines = snapshot->Lines;
    TGameContext clientCtx{client.Game, client.Record, client.Settings, seats, ShortWords(),
                           client.Role, client.Host, client.Host};
    RestorePosition(clientCtx, snapshot->Game, false);
    return true;
  };

  ASSERT_TRUE(StartGame(hostCtx, 99));
  ASSERT_TRUE(follow());
  ExpectClientsView(host, client, 2);
  EXPECT_EQ(client.Game.LocalMove.Seat, 2);
  for (int turn = 0; !host.Game.GameOver && turn < 400; ++turn) {
    ApplyMoveRecord(hostCtx, ScriptedMove(host.Game, turn));
    ASSERT_TRUE(follow()) << "after turn " << turn;
    ExpectClientsView(host, client, 2);
    if (HasFailure()) FAIL() << "after turn " << turn;
  }
  EXPECT_TRUE(client.Game.GameOver);
}

}  // namespace
}  // namespace kem
