/*
 * Plays turns through the rules without a window and checks what each leaves behind: racks, bag,
 * scores, clocks, the game record and the messages given to the host object. Most tests share a
 * fixture that starts a two-seat game, set up the rack and the local move, and then submit it.
 * Others hand in a move as a network peer or the computer would. The order of effects matters in
 * several tests, such as refilling before tiles return to the bag, or a report sent before the
 * judged move.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "rules/end_of_game.h"
#include "rules/turn_cycle.h"
#include "tests/headless_fixture.h"

namespace kem {
namespace {

using test::GiveRack;
using test::Lay;
using test::Letter;
using test::RackOf;

class TurnCycle : public testing::Test {
 protected:
  // The fixed seed gives every test the same deal. The dictionary holds three words only, so a
  // test can tell at once which laid words will be refused.
  void SetUp() override {
    test::Seat(table, {2, 3, 0, 0});
    table.Words = test::MakeWordStore({"ka", "kat", "at"});
    ASSERT_TRUE(StartGame(ctx, 1));
  }

  // The log holds CP1250 text; it is converted here so that the tests can compare it with plain
  // UTF-8 literals.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const TLoggedMessage& m : table.Host.Messages) texts.push_back(Cp1250ToUtf8(m.Text));
    return texts;
  }

  std::string LastRecordLine() const { return Cp1250ToUtf8(table.Record.Lines.back()); }

  void Pass() { SubmitLocalMove(ctx, true); }

  THeadlessGame table;
  // Members are initialised in the order of their declaration, so the context and the reference
  // below must stay after the table they are made from.
  TGameContext ctx = table.Context();
  TGameState& game = table.Game;
};

TEST_F(TurnCycle, RefusedMoveBecomesAPassWithEveryTileBack) {
  const int mover = game.CurrentSeat;
  GiveRack(table, RackOf({"a", "k", "t", "e", "o", "i", "n"}));
  // Tiles of slots 2..6 rearranged to rack places 0..4; "ak" is not a word.
  for (int i = 2; i < kRackSize; ++i) game.LocalMove.Slots[i].X = static_cast<std::uint8_t>(i - 2);
  Lay(game, 0, 7, 7);
  Lay(game, 1, 8, 7);
  game.LocalMove.Slots[1].Y = 7;
  const int bag = game.BagCount;
  SubmitLocalMove(ctx, true);

  // The five tiles that stayed keep their new order in places 0 to 4, and the two taken back from
  // the board fill the free places 5 and 6.
  EXPECT_EQ(game.Player(mover).Rack, RackOf({"t", "e", "o", "i", "n", "a", "k"}));
  EXPECT_EQ(game.BagCount, bag);
  EXPECT_EQ(game.Letters, TBoard{});
  EXPECT_EQ(game.Player(mover).ConsecutivePasses, 1);
  EXPECT_EQ(game.Player(mover).Score, 0);
  EXPECT_EQ(LastRecordLine(), ": pas");
  EXPECT_EQ(Messages().back(), "W słowniku nie ma słowa: \r\nak");
  EXPECT_NE(game.CurrentSeat, mover);
  // The screen hears of the refusal whether or not the log shows it.
  EXPECT_EQ(table.Host.Refusals, std::vector<std::string>{std::to_string(mover) + ": W s\xB3owniku nie ma s\xB3owa: \r\nak"});
}

// The first pass is logged and the second, with PassInfo off, adds nothing. A pass the player
// chose is not a refusal, so the list of refusals stays empty in both cases.
TEST_F(TurnCycle, ReportsFollowTheirSettings) {
  const int mover = game.CurrentSeat;
  Pass();
  EXPECT_EQ(Messages().back(), "Gracz " + std::to_string(mover) + " pasuje");
  const std::size_t logged = table.Host.Messages.size();
  table.Settings.PassInfo = false;
  Pass();
  EXPECT_EQ(table.Host.Messages.size(), logged);
  EXPECT_TRUE(table.Host.Refusals.empty());
}

TEST_F(TurnCycle, ExchangeRefillsBeforeTheTilesGoBack) {
  const int mover = game.CurrentSeat;
  GiveRack(table, RackOf({"a", "k", "t", "e", "o", "i", "n"}));
  game.BagCount = 9;  // the rest of the bag stays where it is
  // The bag counts from 1 and its top is at index BagCount, so the three tiles drawn are those at
  // 9, 8 and 7. They go to the marked slots in rising order: 1, 3, 5.
  const std::array<std::uint8_t, 3> top = {game.BagTiles[9], game.BagTiles[8], game.BagTiles[7]};
  for (int i : {1, 3, 5}) game.LocalMove.Slots[i].State = kSlotExchange;
  TGameRandom expected = game.Random;
  // Drawing three leaves 6 tiles; each one put back makes the bag 7, 8, then 9, and each shuffle
  // takes one draw fewer than there are tiles. Only the seeds are compared below, so it is the
  // number of draws, 21, that counts.
  for (int n = 0; n < 6 + 7 + 8; ++n) expected.Random(2);  // bags of 7, 8, 9 reshuffled
  SubmitLocalMove(ctx, true);

  const TRack& rack = game.Player(mover).Rack;
  EXPECT_EQ(rack[0], Letter("a"));
  EXPECT_EQ(rack[1], top[0]);
  EXPECT_EQ(rack[3], top[1]);
  EXPECT_EQ(rack[5], top[2]);
  EXPECT_EQ(game.BagCount, 9);
  EXPECT_EQ(game.Random.Seed, expected.Seed);
  std::array<int, 33> inBag{};
  for (int i = 1; i <= game.BagCount; ++i) ++inBag[game.BagTiles[i]];
  // At least one, since the bag may have held the same letter already.
  for (const char* back : {"k", "e", "i"}) EXPECT_GE(inBag[Letter(back)], 1) << back;
  EXPECT_EQ(game.Player(mover).ExchangesLeft, 2);
  EXPECT_EQ(game.Player(mover).ConsecutivePasses, 0);
  EXPECT_EQ(LastRecordLine(), ": wymiana 3 liter");
  EXPECT_EQ(Messages().back(), "Gracz " + std::to_string(mover) + " wymienia płytki (3)");
}

TEST_F(TurnCycle, DoublePassEndsTheGame) {
  const int first = game.CurrentSeat;
  Pass();
  Pass();
  // An exchange between two passes starts the count again.
  game.LocalMove.Slots[0].State = kSlotExchange;
  SubmitLocalMove(ctx, true);
  // With two seats it takes four passes in a row to end the game, two from each. Three passes
  // after the exchange are not enough, and the two made before it do not count.
  for (int i = 0; i < 3; ++i) {
    Pass();
    EXPECT_FALSE(game.GameOver);
  }
  Pass();
  ASSERT_TRUE(game.GameOver);
  EXPECT_EQ(game.CurrentSeat, first);  // the turn does not pass on at the end
  const std::vector<std::string> messages = Messages();
  EXPECT_EQ(messages[messages.size() - 2], "Podwójny pas");
  EXPECT_EQ(messages.back(), "Koniec gry");
  EXPECT_EQ(table.Host.ResultsShown, 1);
  EXPECT_FALSE(table.Host.TimerRunning);

  const std::vector<std::string>& lines = table.Record.Lines;
  // Two lines with the names, seven moves (six passes and the exchange), then the separator and a
  // final line for each of the two seats.
  ASSERT_EQ(lines.size(), 2u + 7u + 3u);
  EXPECT_EQ(lines[0], ": " + table.Names[first - 1].Get());
  EXPECT_EQ(lines[4], ": wymiana 1 litery");
  for (int i : {2, 3, 5, 6, 7, 8}) EXPECT_EQ(lines[i], ": pas");
  EXPECT_EQ(lines[9], ": ---");
  for (int seat = 1; seat <= 2; ++seat) {
    const TPlayerState& player = game.Player(seat);
    // Nobody laid a tile, so the score is just the value of the tiles left, taken off from zero.
    EXPECT_EQ(player.Score, -RackValue(player.Rack));
    EXPECT_EQ(EndAdjustment(game, table.Settings, seat), -RackValue(player.Rack));
    EXPECT_EQ(lines[9 + seat], FinalLine(player.Score, player.Rack));
  }
  EXPECT_EQ(table.Host.RecordLines, lines);

  // After the end nothing moves any more.
  ComputerMoveDone(ctx, game.LocalMove);
  // `lines` refers to the live record, so a move added after the end would show here.
  EXPECT_EQ(lines.size(), 12u);
}

// With the bag empty, the seat that lays its last tiles gains the value of the other's rack, and
// the other loses as much.
TEST_F(TurnCycle, GoingOutWithTheBagEmptyEndsTheGame) {
  const int mover = game.CurrentSeat;
  const int other = mover == 1 ? 2 : 1;
  game.BagCount = 0;
  game.Player(other).Rack = RackOf({"ą", "?", "b", "-", "-", "-", "-"});  // 5 + 0 + 3
  GiveRack(table, RackOf({"k", "a", "-", "-", "-", "-", "-"}));
  game.Player(mover).Score = 10;
  game.Player(other).Score = 20;
  Lay(game, 0, 7, 7);
  Lay(game, 1, 8, 7);
  SubmitLocalMove(ctx, true);

  ASSERT_TRUE(game.GameOver);
  // 10 before the move, 3 for "ka" and 8 from the other rack make 21; the other seat falls from 20
  // to 12.
  EXPECT_EQ(game.Player(mover).Score, 10 + 3 + 8);
  EXPECT_EQ(game.Player(other).Score, 20 - 8);
  const std::vector<std::string> messages = Messages();
  EXPECT_EQ(messages[messages.size() - 2],
            "Gracz " + std::to_string(mover) + " wyłożył wszystkie swoje płytki");
  const std::vector<std::string>& lines = table.Record.Lines;
  EXPECT_EQ(lines[lines.size() - 4], " 8h ka,3");
  EXPECT_EQ(lines[lines.size() - 3], ": ---");
  // The final lines follow the separator in seat order, so the seat number is the offset from it.
  // The mover has no tiles left and its line stops at the score; the other's lists its rack, with
  // the blank written as B.
  EXPECT_EQ(Cp1250ToUtf8(lines[lines.size() - 3 + mover]), ": ,21");
  EXPECT_EQ(Cp1250ToUtf8(lines[lines.size() - 3 + other]), ": ,12,ąBb");
  // What the results show beside the scores.
  EXPECT_EQ(EndAdjustment(game, table.Settings, mover), 8);
  EXPECT_EQ(EndAdjustment(game, table.Settings, other), -8);
  for (const TStanding& standing : FinalStandings(game, table.Settings)) {
    EXPECT_EQ(standing.Adjustment, standing.Seat == mover ? 8 : -8);
  }
}

// The counterpart of going out: the same two tiles empty the rack, but the bag can fill all seven
// places, so the game goes on.
TEST_F(TurnCycle, EmptiedRackIsRefilledWhileTheBagHoldsTiles) {
  const int mover = game.CurrentSeat;
  GiveRack(table, RackOf({"k", "a", "-", "-", "-", "-", "-"}));
  Lay(game, 0, 7, 7);
  Lay(game, 1, 8, 7);
  const int bag = game.BagCount;
  SubmitLocalMove(ctx, true);
  EXPECT_FALSE(game.GameOver);
  EXPECT_EQ(game.BagCount, bag - 7);
  for (std::uint8_t t : game.Player(mover).Rack) EXPECT_NE(t, kNoTile);
}

// Slot 2 lies at column 7 and slot 0 at column 8, so the place on the board decides the order, not
// the slot number. Submitting again without a choice asks for the same blank again.
TEST_F(TurnCycle, UnchosenBlanksAreAskedTopLeftFirst) {
  GiveRack(table, RackOf({"?", "k", "?", "e", "o", "i", "n"}));
  Lay(game, 0, 8, 7);
  Lay(game, 1, 6, 7);
  Lay(game, 2, 7, 7);
  SubmitLocalMove(ctx, true);
  SubmitLocalMove(ctx, true);
  EXPECT_EQ(table.Host.BlankRequests, (std::vector<int>{2, 2}));
  game.LocalMove.BlankLetters[2] = Letter("a");
  SubmitLocalMove(ctx, true);
  EXPECT_EQ(table.Host.BlankRequests.back(), 0);
  game.LocalMove.BlankLetters[0] = Letter("t");
  SubmitLocalMove(ctx, true);
  // The blanks appear as capitals and add nothing: the 2 points are those of the k. Column 6 and
  // row 7, counted from zero, are written as 8g.
  EXPECT_EQ(Cp1250ToUtf8(table.Record.Lines.back()), " 8g kAT,2");
}

// A client does not apply its own move: it sends the proposal and waits, and the record keeps only
// the two name lines.
TEST_F(TurnCycle, ClientSendsItsMoveAndWaits) {
  table.Role = NetRole::Client;
  SubmitLocalMove(ctx, true);
  EXPECT_TRUE(game.WaitingForHost);
  ASSERT_EQ(table.Host.Sent.size(), 1u);
  EXPECT_EQ(table.Host.Sent[0].Kind, TPeerMessage::Kind::Proposal);
  EXPECT_EQ(table.Host.Sent[0].Record, game.LocalMove);
  EXPECT_EQ(table.Record.Lines.size(), 2u);  // nothing applied yet
}

TEST_F(TurnCycle, HostSendsReportThenJudgedMove) {
  table.Role = NetRole::Host;
  const int mover = game.CurrentSeat;
  game.Player(mover).GameClock = 100;  // the host's count: the client may report less
  TMoveRecord proposal = game.LocalMove;
  HostMoveProposal(ctx, proposal, 77);
  ASSERT_EQ(table.Host.Sent.size(), 2u);
  EXPECT_EQ(table.Host.Sent[0].Kind, TPeerMessage::Kind::Report);
  EXPECT_EQ(table.Host.Sent[0].Report, ReportKind::Pass);
  EXPECT_EQ(table.Host.Sent[1].Kind, TPeerMessage::Kind::Applied);
  EXPECT_EQ(table.Host.Sent[1].GameClock, 77);
  EXPECT_EQ(table.Host.Sent[1].Text, ": pas");
  // The reported 77 is below the host's 100, so it is taken as the seat's clock and sent back with
  // the applied move.
  EXPECT_EQ(game.Player(mover).GameClock, 77);
  // A proposal for a seat whose turn it is not is ignored.
  proposal.Seat = static_cast<std::uint8_t>(mover);
  HostMoveProposal(ctx, proposal, 5);
  EXPECT_EQ(table.Host.Sent.size(), 2u);
}

// A client cannot give itself time: a clock above the host's own count (beyond the
// lag of a tick and a trip) or below zero leaves the host's count, and is logged.
TEST(HostClock, ImpossibleReportedClocksLeaveTheHostsCount) {
  struct Case {
    std::int32_t reported;
    std::int32_t taken;
    bool logged;
  };
  // The host's count is 900. A report of 902 is within the allowance and is not logged, yet still
  // gives no more than 900; 903 is the first value that is logged.
  const Case cases[] = {{77, 77, false}, {900, 900, false}, {0, 0, false},   {902, 900, false},
                        {903, 900, true}, {-1, 900, true},  {INT32_MAX, 900, true}};
  for (const Case& c : cases) {
    THeadlessGame table;
    test::Seat(table, {2, 3, 0, 0});
    table.Settings.TimeForGame = 2;  // 15 minutes
    table.Role = NetRole::Host;
    TGameContext ctx = table.Context();
    ASSERT_TRUE(StartGame(ctx, 1));
    const int mover = table.Game.CurrentSeat;
    ASSERT_EQ(table.Game.Player(mover).GameClock, 900);
    // Only messages added after this point are searched, so those from starting the game cannot
    // affect the result.
    const std::size_t logged = table.Host.Messages.size();
    HostMoveProposal(ctx, table.Game.LocalMove, c.reported);
    EXPECT_EQ(table.Game.Player(mover).GameClock, c.taken) << c.reported;
    ASSERT_EQ(table.Host.Sent.back().Kind, TPeerMessage::Kind::Applied);
    // The client is sent the value the host took, not the one it reported.
    EXPECT_EQ(table.Host.Sent.back().GameClock, c.taken) << c.reported;
    const bool told = std::any_of(table.Host.Messages.begin() + static_cast<std::ptrdiff_t>(logged),
                                  table.Host.Messages.end(), [](const TLoggedMessage& m) {
                                    return m.Text.find("niemo\xBFliwy czas gry") != std::string::npos;
                                  });
    EXPECT_EQ(told, c.logged) << c.reported;
  }
}

TEST_F(TurnCycle, RecordThatDoesNotFitTheRackIsAPass) {
  const int mover = game.CurrentSeat;
  // A copy made before the move, to show that the refused record leaves each tile in its place.
  const TRack rack = game.Player(mover).Rack;
  TMoveRecord record = game.LocalMove;
  record.Slots[3].X = 0;  // two tiles for rack place 0: one would be lost
  ApplyMoveRecord(ctx, record);
  EXPECT_EQ(game.Player(mover).Rack, rack);
  EXPECT_EQ(table.Record.Lines.back(), ": pas");
}

TEST_F(TurnCycle, StopGameLeavesAndLateComputerMovesAreDropped) {
  table.Role = NetRole::Host;
  // Pretends that a computer seat is thinking, so that stopping the game has something to stop.
  table.Host.ComputerSeatThinking = 2;
  StopGame(ctx, true);
  EXPECT_TRUE(table.Host.ComputerStopAsked);
  EXPECT_FALSE(table.Host.TimerRunning);
  EXPECT_FALSE(table.Host.WindowOpen);
  EXPECT_EQ(Messages().back(), "*Gra zakończona*");
  ASSERT_FALSE(table.Host.Sent.empty());
  EXPECT_EQ(table.Host.Sent.back().Kind, TPeerMessage::Kind::End);
  const std::size_t lines = table.Record.Lines.size();
  // An answer that arrives after the stop must not reach the record.
  ComputerMoveDone(ctx, game.LocalMove);
  EXPECT_EQ(table.Record.Lines.size(), lines);
}

TEST(Standings, TiesShareAPlaceAndSkipNone) {
  TGameState game;
  TGameSettings settings;
  settings.PlayerController = {2, 1, 3, 1};
  const int scores[] = {30, 45, 45, 10};
  for (int seat = 1; seat <= 4; ++seat) game.Player(seat).Score = scores[seat - 1];
  const std::vector<TStanding> standings = FinalStandings(game, settings);
  ASSERT_EQ(standings.size(), 4u);
  // Seats 2 and 3 tie at 45 and share place 1, listed by seat number. Seat 1 with 30 then gets
  // place 2, not 3.
  const int seats[] = {2, 3, 1, 4}, positions[] = {1, 1, 2, 3};
  const bool winners[] = {true, true, false, false};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(standings[i].Seat, seats[i]);
    EXPECT_EQ(standings[i].Position, positions[i]);
    EXPECT_EQ(standings[i].Winner, winners[i]);
  }
  // Controller 0 means that nobody plays the seat; such seats get no standing, whatever score they
  // hold.
  settings.PlayerController = {0, 1, 0, 1};
  EXPECT_EQ(FinalStandings(game, settings).size(), 2u);
}

}  // namespace
}  // namespace kem
