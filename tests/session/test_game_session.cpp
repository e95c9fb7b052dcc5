// Whole games of the game session with no window at all: two sessions meeting over
// 127.0.0.1, and one at this computer against the computer. Waits are bounded by
// guard timeouts only.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ai/computer_turn.h"
#include "session/game_session.h"
#include "settings/settings_defaults.h"
#include "settings/settings_layout.h"

namespace kem {
namespace {

constexpr char kSmallDictionary[] =
    "ala\r\nas\r\nbal\r\ndom\r\nkos\r\nkot\r\nkota\r\nlas\r\nlis\r\nnos\r\noko\r\non\r\n"
    "ona\r\npies\r\nrak\r\nser\r\nsok\r\nta\r\ntak\r\nten\r\nto\r\n";

// Lets the event loop run until `condition` holds; false when it does not within the
// limit (a guard against a hang, not a measure).
bool WaitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(20000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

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

  ala.session.StartNewGame(11);
  ASSERT_TRUE(WaitFor([&] { return bartek.session.GameOpen(); }));
  const TWordStore& words = *ala.session.Words;
  for (int moves = 0; moves < 300 && !ala.session.Game.GameOver; ++moves) {
    const std::size_t before = ala.session.Record.Lines.size();
    const int seat = ala.session.Game.CurrentSeat;
    if (seat == 1) ala.PlayPersonMove(words);
    if (seat == 2) bartek.PlayPersonMove(words);
    ASSERT_TRUE(WaitFor([&] {
      return ala.session.Record.Lines.size() > before &&
             bartek.session.Record.Lines.size() == ala.session.Record.Lines.size();
    })) << "move " << moves;
    EXPECT_EQ(bartek.session.Record.Lines, ala.session.Record.Lines);
    EXPECT_EQ(bartek.session.Game.Letters, ala.session.Game.Letters);
    for (int s = 1; s <= 3; ++s) {
      EXPECT_EQ(bartek.session.Game.Player(s).Score, ala.session.Game.Player(s).Score) << s;
      EXPECT_EQ(bartek.session.Game.Player(s).Rack, ala.session.Game.Player(s).Rack) << s;
    }
    if (testing::Test::HasFailure()) return;
  }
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

}  // namespace
}  // namespace kem
