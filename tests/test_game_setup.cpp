/*
 * Starts games on a table without real windows and checks what StartGame leaves behind: racks,
 * scores, clocks, the record and the calls the host received. A start test seats its players,
 * takes a context from the table and passes an explicit seed, so the draw of the first player and
 * the shuffle can be repeated. The same seed and seats must give the same game on two peers, which
 * the host and client test relies on. The time limits are checked on their own, without a game.
 */
#include <gtest/gtest.h>

#include "rules/game_clock.h"
#include "tests/headless_fixture.h"

namespace kem {
namespace {

// A seed whose first draw among `seats` seats is `position`.
std::uint32_t SeedPicking(int seats, int position) {
  // Tries seeds upwards from 1 until one fits. There is no upper bound, so position must lie in 0
  // to seats - 1; a value outside that range would never be drawn and the search would not end.
  for (std::uint32_t seed = 1;; ++seed) {
    TGameRandom r{seed};
    if (static_cast<int>(r.Random(seats)) == position) return seed;
  }
}

TEST(GameSetup, FailedStartLeavesTheGameUntouched) {
  THeadlessGame table;
  test::Seat(table, {0, 0, 0, 0});
  TGameContext ctx = table.Context();
  // A score that a started game would reset to 0. If it survives both refusals, StartGame made its
  // checks before touching the players.
  table.Game.Player(1).Score = 12;
  const TGameState before = table.Game;
  EXPECT_FALSE(StartGame(ctx, 5));
  EXPECT_EQ(table.Host.MessageBoxes, (std::vector<std::string>{"Potrzebny przynajmniej jeden gracz"}));
  // Now one seat is in play, so the refusal for having no players no longer applies and the
  // missing dictionary is what stops the start.
  table.Settings.PlayerController[1] = 2;
  table.Host.DictionaryReady = false;
  EXPECT_FALSE(StartGame(ctx, 5));
  EXPECT_EQ(table.Game.Players, before.Players);
  EXPECT_EQ(table.Game.Random.Seed, before.Random.Seed);
  EXPECT_EQ(table.Game.BagCount, before.BagCount);
  EXPECT_FALSE(table.Host.WindowOpen);
  EXPECT_TRUE(table.Host.Messages.empty());
}

TEST(GameSetup, OnlySeatsInPlayAreDealtAndTheDrawsComeInOrder) {
  THeadlessGame table;
  test::Seat(table, {0, 2, 0, 3});
  table.Settings.TimeForMove = 4;   // 2.5 min
  table.Settings.TimeForGame = 11;  // 60 min
  const TRack old = test::RackOf({"a", "b", "c", "-", "-", "-", "-"});
  table.Game.Player(1).Rack = old;
  table.Game.Player(1).Score = 40;
  TGameContext ctx = table.Context();
  ASSERT_TRUE(StartGame(ctx, 4242));

  // A second generator with the same seed repeats the expected draws: one among the two seats in
  // play, then 99 to shuffle 100 tiles. An extra draw, or the shuffle placed before the choice of
  // seat, would change the game a given seed produces.
  TGameRandom draws{4242};
  const int first = static_cast<int>(draws.Random(2));
  for (int n = 0; n < 99; ++n) draws.Random(2);
  EXPECT_EQ(table.Game.Random.Seed, draws.Seed);  // 1 + 99 numbers; dealing draws none
  // The draw is a position among the seats in play, not a seat number: 0 means seat 2 and 1 means
  // seat 4.
  EXPECT_EQ(table.Game.CurrentSeat, first == 0 ? 2 : 4);
  EXPECT_EQ(table.Game.BagCount, 100 - 14);
  // A seat out of play keeps its old rack but loses its score, so its rack must not be read as
  // tiles of the new game.
  EXPECT_EQ(table.Game.Player(1).Rack, old);
  EXPECT_EQ(table.Game.Player(1).Score, 0);
  for (int seat : {1, 3}) {
    EXPECT_EQ(table.Game.Player(seat).GameClock, 0);
    EXPECT_EQ(table.Game.Player(seat).MoveClock, 0);
  }
  for (int seat : {2, 4}) {
    EXPECT_EQ(table.Game.Player(seat).GameClock, 3600);
    EXPECT_EQ(table.Game.Player(seat).MoveClock, 150);
    EXPECT_EQ(table.Game.Player(seat).ExchangesLeft, 3);
  }
  EXPECT_EQ(test::TilesInGame(table), 100);
  EXPECT_TRUE(table.Host.WindowOpen);
  EXPECT_TRUE(table.Host.TimerRunning);
  EXPECT_EQ(Cp1250ToUtf8(table.Host.Messages.back().Text), "*Gra rozpoczęta*");
  EXPECT_EQ(table.Host.WindowStart.Title, "Gracz");
  EXPECT_EQ(Cp1250ToUtf8(table.Host.WindowStart.ExitCaption), "Zakończ");
  EXPECT_TRUE(table.Host.WindowStart.PauseEnabled);
  EXPECT_EQ(table.Host.WindowStart.MoveLimit, 150);
}

TEST(GameSetup, RecordHeadStartsWithTheFirstPlayer) {
  THeadlessGame table;
  test::Seat(table, {2, 0, 3, 4});
  TGameContext ctx = table.Context();
  // Seats 1, 3 and 4 are in play, so position 1 is seat 3. The heads then run round the table from
  // there: 3, 4, 1.
  ASSERT_TRUE(StartGame(ctx, SeedPicking(3, 1)));  // seat 3 drawn first
  EXPECT_EQ(table.Game.CurrentSeat, 3);
  EXPECT_EQ(table.Record.Lines, (std::vector<std::string>{": Ola", ": Ela", ": Ala"}));
  EXPECT_EQ(table.Host.RecordLines, table.Record.Lines);
  EXPECT_EQ(table.Game.LocalMove.Seat, 3);
  EXPECT_FALSE(table.Game.Observer);
}

TEST(GameSetup, ComputersOnlyMakeAnObserverAndTheFirstComputerStarts) {
  THeadlessGame table;
  test::Seat(table, {1, 1, 0, 0});
  table.Settings.CompLettersInfo = true;
  TGameContext ctx = table.Context();
  ASSERT_TRUE(StartGame(ctx, 7));
  const int first = table.Game.CurrentSeat;
  EXPECT_TRUE(table.Game.Observer);
  EXPECT_EQ(table.Game.LocalMove.Seat, first);
  EXPECT_EQ(table.Host.WindowStart.Title, "Gracz (Obserwator)");
  EXPECT_EQ(table.Host.ComputerStarts, std::vector<int>{first});
  const std::vector<TLoggedMessage>& log = table.Host.Messages;
  ASSERT_GE(log.size(), 2u);
  // The caption goes out just before the letters, so the two are the last messages in the log.
  EXPECT_EQ(log[log.size() - 2].Text, "Litery komputera (Gracz " + std::to_string(first) + "):");
  EXPECT_EQ(log.back().Text.size(), 14u);  // seven letters, each after a space
  EXPECT_EQ(log.back().Color, MessageColor::Maroon);
}

TEST(GameSetup, HostSendsItsSeedAndAClientLoadsNoDictionary) {
  THeadlessGame host, client;
  for (THeadlessGame* peer : {&host, &client}) test::Seat(*peer, {2, 1, 0, 0});
  host.Role = NetRole::Host;
  client.Role = NetRole::Client;
  // The same lack of a dictionary that stops a local start must not stop a client.
  client.Host.DictionaryReady = false;
  TGameContext hostCtx = host.Context(), clientCtx = client.Context();
  ASSERT_TRUE(StartGame(hostCtx, 31337));
  ASSERT_EQ(host.Host.Sent.size(), 1u);
  EXPECT_EQ(host.Host.Sent[0].Kind, TPeerMessage::Kind::Start);
  EXPECT_EQ(host.Host.Sent[0].Seed, 31337u);
  ASSERT_TRUE(StartGame(clientCtx, 31337));
  EXPECT_EQ(client.Game.Players, host.Game.Players);
  EXPECT_EQ(client.Game.CurrentSeat, host.Game.CurrentSeat);
  EXPECT_TRUE(client.Host.ComputerStarts.empty());  // the host plays the computer
  EXPECT_EQ(Cp1250ToUtf8(client.Host.WindowStart.ExitCaption), "Wyjdź");
  EXPECT_FALSE(client.Host.WindowStart.PauseEnabled);
}

TEST(GameSetup, TimeLimitsOfTheMenuChoices) {
  // The move limits checked here grow by 30 seconds a choice: choice 4 gives 30 * 5 = 150. Game
  // limits grow by 300: choice 11 gives 300 * 12 = 3600. The choice after the last step breaks the
  // pattern and gives 0.
  EXPECT_EQ(MoveLimitFor(0), 30);
  EXPECT_EQ(MoveLimitFor(4), 150);
  EXPECT_EQ(MoveLimitFor(9), 300);
  EXPECT_EQ(MoveLimitFor(10), 0);
  EXPECT_EQ(GameLimitFor(0), 300);
  EXPECT_EQ(GameLimitFor(11), 3600);
  EXPECT_EQ(GameLimitFor(12), 0);
}

}  // namespace
}  // namespace kem
