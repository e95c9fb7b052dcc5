// Whole games of the game session with no window at all: two sessions meeting over
// 127.0.0.1, and one at this computer against the computer. Waits are bounded by
// guard timeouts only.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ai/computer_turn.h"
#include "net/net_snapshot.h"
#include "text/alphabet.h"
#include "event_wait.h"
#include "rules/seats.h"
#include "session/game_session.h"
#include "settings/settings_defaults.h"
#include "settings/settings_layout.h"

namespace kem {
namespace {

constexpr char kSmallDictionary[] =
    "ala\r\nas\r\nbal\r\ndom\r\nkos\r\nkot\r\nkota\r\nlas\r\nlis\r\nnos\r\noko\r\non\r\n"
    "ona\r\npies\r\nrak\r\nser\r\nsok\r\nta\r\ntak\r\nten\r\nto\r\n";

// What a session told, as a terminal log of a server would keep it.
class TRecorder final : public TSessionWatcher {
 public:
  explicit TRecorder(TGameSession& session) : session_(session) { session_.Watch(*this); }
  ~TRecorder() override { session_.Unwatch(*this); }

  void StateChanged(const TSessionEvent& event) override {
    if (event.Change == TSessionChange::GameOpened) ++Opened;
    if (event.Change == TSessionChange::GameClosed) ++Closed;
    if (event.Change == TSessionChange::RecordLine) RecordLines.emplace_back(event.Text);
  }
  void MessageLine(std::string_view text, MessageColor, TMessageWeight weight) override {
    (weight == TMessageWeight::Box ? Boxes : Lines).emplace_back(text);
  }
  void Question(const TSessionQuestion&) override { ++Questions; }
  void GameEnded() override { ++Ended; }

  std::vector<std::string> RecordLines;
  std::vector<std::string> Lines;
  std::vector<std::string> Boxes;
  int Opened = 0;
  int Closed = 0;
  int Questions = 0;
  int Ended = 0;

 private:
  TGameSession& session_;
};

// One table in a folder of its own, with the small dictionary beside it and no clock
// that forces a move.
struct TTable {
  TTable() {
    std::ofstream(folder.filePath("slowa-win.txt").toStdString(), std::ios::binary) << kSmallDictionary;
    session.ExeFolder = folder.path().toStdString() + "/";
    session.AutosaveFile = folder.filePath("przerwana-gra.kemgra").toStdString();
    session.Store.Settings = MakeDefaultSettings();
    session.Store.PlayerNames = MakeDefaultPlayerNames();
    session.Store.Settings.TimeForMove = kTimeForMoveUnlimited;
    session.Store.Settings.TimeForGame = kTimeForGameUnlimited;
    session.Store.Settings.CPULevel = 0;
  }

  // The person of the seat on turn plays what the computer would with `words`.
  void PlayPersonMove(const TWordStore& words) {
    TRunToEnd control;
    session.Game.LocalMove = ChooseComputerMove(TakeComputerPosition(session.Game), words, 4, false, control);
    session.SubmitLocalMove(true);
  }

  QTemporaryDir folder;
  TGameSession session;
  TRecorder told{session};
};

// Ala hosts, Bartek joins; seat 1 is Ala's, seat 2 Bartek's, seat 3 the computer's.
void MeetOverTheNetwork(TTable& ala, TTable& bartek) {
  ASSERT_TRUE(ala.session.Net.OpenHost("Partia", "Ala", 0, "", QHostAddress(QHostAddress::LocalHost)));
  bartek.session.Net.OpenClient("127.0.0.1", ala.session.Net.ListeningPort(), "Bartek", "");
  ASSERT_TRUE(WaitFor([&] {
    return ala.session.Role == NetRole::Host && bartek.session.Role == NetRole::Client &&
           ala.session.Net.Players().size() == 2;
  }));
  TGameSettings& settings = ala.session.Store.Settings;
  settings.PlayerController = {kControllerFirstName, kControllerFirstName + 1, kControllerComputer,
                               kControllerNone};
  ala.session.SendSettings();
  ASSERT_TRUE(WaitFor([&] { return bartek.session.Store.Settings.PlayerController == settings.PlayerController; }));
}

// Ala's session deals a game (always the same one); Bartek's opens it.
void StartNetworkGame(TTable& ala, TTable& bartek) {
  ala.session.StartNewGame(11);
  ASSERT_TRUE(WaitFor([&] { return bartek.session.GameOpen(); }));
}

// Ala at seat 1 of the host, Bartek at seat 2 of the client, play `moves` moves as
// people would (or to the end); after each, both see the same game and record, and
// Bartek no rack but his own until it is over.
void PlayAlike(TTable& ala, TTable& bartek, int moves) {
  const TWordStore& words = *ala.session.Words;
  for (int move = 0; move < moves && !ala.session.Game.GameOver; ++move) {
    const std::size_t before = ala.session.Record.Lines.size();
    const int seat = ala.session.Game.CurrentSeat;
    if (seat == 1) ala.PlayPersonMove(words);
    if (seat == 2) bartek.PlayPersonMove(words);
    ASSERT_TRUE(WaitFor([&] {
      return ala.session.Record.Lines.size() > before &&
             bartek.session.Record.Lines.size() == ala.session.Record.Lines.size();
    })) << "move " << move;
    EXPECT_EQ(bartek.session.Record.Lines, ala.session.Record.Lines);
    // The rows of "Ruchy" name the same seats on both.
    EXPECT_NE(ala.session.Record.FirstSeat, 0);
    EXPECT_EQ(bartek.session.Record.FirstSeat, ala.session.Record.FirstSeat);
    EXPECT_EQ(bartek.session.Game.Letters, ala.session.Game.Letters);
    EXPECT_EQ(bartek.session.Game.BagCount, ala.session.Game.BagCount);
    EXPECT_EQ(bartek.session.Game.BagTiles, decltype(ala.session.Game.BagTiles){});
    for (int s = 1; s <= 3; ++s) {
      const TRack& rack = ala.session.Game.Player(s).Rack;
      EXPECT_EQ(bartek.session.Game.Player(s).Score, ala.session.Game.Player(s).Score) << s;
      const bool told = s == 2 || ala.session.Game.GameOver;
      EXPECT_EQ(bartek.session.Game.Player(s).Rack, told ? rack : HiddenRack(rack)) << s;
    }
    if (testing::Test::HasFailure()) return;
  }
}

TEST(GameSessionTest, AWholeLocalGameAgainstTheComputerRunsWithoutAWindow) {
  TTable table;
  TGameSession& session = table.session;
  session.Store.Settings.PlayerController = {kControllerFirstName, kControllerComputer, kControllerNone,
                                             kControllerNone};
  session.StartNewGame(7);
  ASSERT_TRUE(session.GameOpen());
  EXPECT_EQ(table.told.Opened, 1);
  EXPECT_TRUE(session.GameTimerRunning());

  for (int moves = 0; moves < 300 && !session.Game.GameOver; ++moves) {
    const std::size_t before = session.Record.Lines.size();
    if (session.Game.CurrentSeat == 1) table.PlayPersonMove(*session.Words);
    ASSERT_TRUE(WaitFor([&] { return session.Record.Lines.size() > before; })) << "move " << moves;
    // Kept after every move but the last, in case the program does not end normally.
    if (!session.Game.GameOver) {
      EXPECT_TRUE(std::filesystem::exists(session.AutosaveFile));
    }
  }
  ASSERT_TRUE(session.Game.GameOver);
  EXPECT_NE(session.Game.Letters, TBoard{}) << "no word was laid";
  EXPECT_EQ(table.told.Ended, 1);
  EXPECT_EQ(table.told.RecordLines, session.Record.Lines);
  EXPECT_TRUE(table.told.Boxes.empty());
  EXPECT_EQ(table.told.Questions, 0);
  EXPECT_FALSE(std::filesystem::exists(session.AutosaveFile));

  session.StopGameWithNotice();
  EXPECT_FALSE(session.GameOpen());
  EXPECT_EQ(table.told.Closed, 1);
  EXPECT_FALSE(session.GameTimerRunning());
}

// Ala hosts with a computer seat, Bartek joins; both play as people would.
TEST(GameSessionTest, AWholeNetworkGameBetweenTwoSessionsStaysAlikeOnBoth) {
  TTable ala;
  TTable bartek;
  MeetOverTheNetwork(ala, bartek);
  if (testing::Test::HasFailure()) return;
  ASSERT_NO_FATAL_FAILURE(StartNetworkGame(ala, bartek));
  PlayAlike(ala, bartek, 300);
  if (testing::Test::HasFailure()) return;
  ASSERT_TRUE(ala.session.Game.GameOver);
  EXPECT_NE(ala.session.Game.Letters, TBoard{}) << "no word was laid";
  ASSERT_TRUE(WaitFor([&] { return bartek.session.Game.GameOver && bartek.told.Ended == 1; }));
  EXPECT_EQ(ala.told.Ended, 1);
  // Only the host keeps the game; a client's autosave would be another's game.
  EXPECT_FALSE(std::filesystem::exists(bartek.session.AutosaveFile));

  // The host leaves the finished game: the client's game closes, the session stays.
  ala.session.StopGameWithNotice();
  ASSERT_TRUE(WaitFor([&] { return !bartek.session.GameOpen(); }));
  EXPECT_EQ(bartek.told.Closed, 1);
  EXPECT_TRUE(bartek.session.Net.IsOpen());
}

// The host's program dies mid-game and is started again: it reopens the kept game as
// host and Bartek, joining again under his name before or after that, gets his seat
// and plays on to the end. A stranger gets no seat.
TEST(GameSessionTest, AHostReopeningItsKeptNetworkGameLetsItsPlayersBackIn) {
  for (const bool joinsFirst : {false, true}) {
    SCOPED_TRACE(joinsFirst ? "Bartek waits in the session" : "Bartek comes after the game is open");
    TTable bartek;
    std::optional<TSavedGame> kept;
    {
      TTable ala;
      MeetOverTheNetwork(ala, bartek);
      if (testing::Test::HasFailure()) return;
      ASSERT_NO_FATAL_FAILURE(StartNetworkGame(ala, bartek));
      PlayAlike(ala, bartek, 5);
      if (testing::Test::HasFailure()) return;
      kept = ReadGameFile(ala.session.AutosaveFile).Game;
      ASSERT_TRUE(kept);
    }  // the host is gone without a word
    ASSERT_TRUE(WaitFor([&] { return !bartek.session.Net.IsOpen(); }));

    TTable ala;
    ASSERT_TRUE(ala.session.Net.OpenHost("Partia", "Ala", 0, "", QHostAddress(QHostAddress::LocalHost)));
    const auto join = [&] { bartek.session.Net.OpenClient("127.0.0.1", ala.session.Net.ListeningPort(), "Bartek", ""); };
    if (joinsFirst) {
      join();
      ASSERT_TRUE(WaitFor([&] { return ala.session.Net.Players().size() == 2; }));
    }
    ASSERT_TRUE(ala.session.ResumeHosted(*kept, true));
    EXPECT_EQ(ala.session.Game.Letters, kept->Game.Letters);
    EXPECT_EQ(ala.session.Record.Lines, kept->Record.Lines);
    if (!joinsFirst) {
      TNetSession stranger;
      std::optional<TJoinFailure> refused;
      QObject::connect(&stranger, &TNetSession::JoinFailed, [&refused](TJoinFailure f) { refused = f; });
      stranger.OpenClient("127.0.0.1", ala.session.Net.ListeningPort(), "Celina", "");
      ASSERT_TRUE(WaitFor([&] { return refused.has_value(); }));
      EXPECT_EQ(*refused, TJoinFailure::NoSeat);
      join();
    }
    ASSERT_TRUE(WaitFor([&] {
      return bartek.session.GameOpen() && bartek.session.Game.Letters == ala.session.Game.Letters;
    }));
    EXPECT_EQ(SeatName(ala.session.Store.Settings, ala.session.GameSeats, 2), "Bartek");
    PlayAlike(ala, bartek, 300);
    if (testing::Test::HasFailure()) return;
    ASSERT_TRUE(ala.session.Game.GameOver);
    ASSERT_TRUE(WaitFor([&] { return bartek.session.Game.GameOver; }));
  }
}

// A client that keeps every byte the host sends it and knows the rules, the deal
// from a seed included, learns no rack but its own: the start carries no seed that
// deals this game, and no snapshot shows another rack before the end.
TEST(GameSessionTest, AClientRecordingEverythingCannotTellAnotherRack) {
  TTable ala;
  TTable bartek;
  MeetOverTheNetwork(ala, bartek);
  if (testing::Test::HasFailure()) return;
  std::vector<TWireBytes> received;
  QObject::connect(&bartek.session.Net, &TNetSession::MessageArrived,
                   [&received](qint32, const TWireBytes& message) { received.push_back(message); });
  ASSERT_NO_FATAL_FAILURE(StartNetworkGame(ala, bartek));
  PlayAlike(ala, bartek, 6);
  if (testing::Test::HasFailure()) return;

  std::vector<std::uint32_t> seeds;
  TSnapshotAssembler parts;
  int snapshots = 0;
  for (const TWireBytes& message : received) {
    if (const auto control = DecodeNetControl(message); control && control->Code == TControlCode::ctStart) {
      seeds.push_back(control->Seed);
    }
    if (const auto snapshot = parts.Feed(message)) {
      ++snapshots;
      for (const int seat : {1, 3}) {
        const TRack& rack = snapshot->Game.Player(seat).Rack;
        EXPECT_TRUE(std::all_of(rack.begin(), rack.end(), [](std::uint8_t t) { return t == kHiddenTile || t == kNoTile; }))
            << "seat " << seat;
      }
      EXPECT_EQ(snapshot->Game.BagTiles, decltype(snapshot->Game.BagTiles){});
    }
  }
  ASSERT_EQ(seeds.size(), 1u);
  EXPECT_GE(snapshots, 6);
  // The deal a cheat would make from what the start carries.
  TTable cheat;
  cheat.session.Store.Settings.PlayerController = ala.session.Store.Settings.PlayerController;
  cheat.session.StartNewGame(seeds[0]);
  ASSERT_TRUE(cheat.session.GameOpen());
  EXPECT_NE(cheat.session.Game.BagTiles, ala.session.Game.BagTiles);
  EXPECT_NE(cheat.session.Game.Player(1).Rack, ala.session.Game.Player(1).Rack);
}

// One who only watches sees the rack of the player on turn only when the host allows it.
TEST(GameSessionTest, AnObserverSeesTheRackOnTurnOnlyWhenTheHostAllows) {
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "not allowed");
    TTable ala;
    TTable bartek;
    MeetOverTheNetwork(ala, bartek);
    if (testing::Test::HasFailure()) return;
    ala.session.Options.Connection.ObserversSeeRacks = allowed;
    // Ala plays both seats: nothing moves while we look.
    ala.session.Store.Settings.PlayerController = {kControllerFirstName, kControllerFirstName, kControllerNone,
                                                   kControllerNone};
    ASSERT_NO_FATAL_FAILURE(StartNetworkGame(ala, bartek));
    EXPECT_TRUE(bartek.session.Game.Observer);
    const int seat = ala.session.Game.CurrentSeat;
    const TRack& rack = ala.session.Game.Player(seat).Rack;
    EXPECT_EQ(bartek.session.Game.Player(seat).Rack, allowed ? rack : HiddenRack(rack));
    const int other = 3 - seat;
    EXPECT_EQ(bartek.session.Game.Player(other).Rack, HiddenRack(ala.session.Game.Player(other).Rack));
  }
}

}  // namespace
}  // namespace kem
