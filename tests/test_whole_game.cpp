#include <gtest/gtest.h>

#include "rules/move_evaluation.h"
#include "rules/turn_cycle.h"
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

// What must agree on every peer (the local record, texts and flags of the screen may differ).
void ExpectSameGame(const THeadlessGame& a, const THeadlessGame& b) {
  EXPECT_EQ(a.Game.BagCount, b.Game.BagCount);
  EXPECT_EQ(a.Game.BagTiles, b.Game.BagTiles);
  EXPECT_EQ(a.Game.Random.Seed, b.Game.Random.Seed);
  EXPECT_EQ(a.Game.CurrentSeat, b.Game.CurrentSeat);
  EXPECT_EQ(a.Game.Players, b.Game.Players);
  EXPECT_EQ(a.Game.Letters, b.Game.Letters);
  EXPECT_EQ(a.Game.FieldKinds, b.Game.FieldKinds);
  EXPECT_EQ(a.Game.GameOver, b.Game.GameOver);
  EXPECT_EQ(a.Record.Lines, b.Record.Lines);
}

TEST(WholeGame, HostAndClientFedTheSameSeedAndMovesStayIdentical) {
  THeadlessGame host, client;
  TSessionSeats hostSeats("Ala"), clientSeats("Ola");
  for (THeadlessGame* peer : {&host, &client}) {
    test::Seat(*peer, {2, 3, 0, 0});
    peer->Words = test::MakeWordStore({});
  }
  host.Seats = &hostSeats;
  client.Seats = &clientSeats;
  host.Role = NetRole::Host;
  client.Role = NetRole::Client;
  client.Host.DictionaryReady = false;  // a client loads no dictionary
  TGameContext hostCtx{host.Game, host.Record, host.Settings, hostSeats, ShortWords(),
                       host.Role, host.Host, host.Host};
  TGameContext clientCtx = client.Context();

  ASSERT_TRUE(StartGame(hostCtx, 99));
  ASSERT_EQ(host.Host.Sent.size(), 1u);
  ASSERT_TRUE(StartGame(clientCtx, host.Host.Sent[0].Seed));
  ExpectSameGame(host, client);
  EXPECT_EQ(host.Game.LocalMove.Seat, 1);
  EXPECT_EQ(client.Game.LocalMove.Seat, 2);

  std::size_t delivered = 1;
  for (int turn = 0; !host.Game.GameOver && turn < 400; ++turn) {
    ApplyMoveRecord(hostCtx, ScriptedMove(host.Game, turn));
    for (; delivered < host.Host.Sent.size(); ++delivered) {
      const TPeerMessage& m = host.Host.Sent[delivered];
      if (m.Kind != TPeerMessage::Kind::Applied) continue;
      ASSERT_TRUE(ClientMoveApplied(clientCtx, m.Record, m.GameClock, m.Text));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameGame(host, client));
    if (HasFailure()) FAIL() << "after turn " << turn;
  }
  EXPECT_TRUE(client.Game.GameOver);
}

}  // namespace
}  // namespace kem
