// The server's tables in this process, its players plain sessions over 127.0.0.1:
// where a join is seated, which joins are refused, and what the list of tables says.
#include <QCoreApplication>
#include <QSignalSpy>
#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "net/certificate_pins.h"
#include "net/net_session.h"
#include "net/net_snapshot.h"
#include "text/alphabet.h"
#include "net/table_lister.h"
#include "server/server_run.h"
#include "server/server_table.h"
#include "settings/settings_defaults.h"

#include "../session/event_wait.h"

namespace kem {
namespace {

class TQuietLog final : public TServerLog {
 public:
  void Line(int, std::string_view text) override { Lines.emplace_back(text); }
  std::vector<std::string> Lines;
};

struct TJoin {
  std::unique_ptr<TNetSession> Net = std::make_unique<TNetSession>();
  std::optional<TJoinFailure> Failure;
  bool Opened() const { return Net->IsOpen(); }
};

class ServerTables : public ::testing::Test {
 protected:
  static TServerOptions Options(int tables, int seats) {
    TServerOptions options;
    options.Dictionary = KEM_TEST_DATA "/computer_words.txt";
    options.Port = 0;
    options.Bind = "127.0.0.1";
    options.Tables = tables;
    options.Seats = seats;
    return options;
  }

  void StartServer(const TServerOptions& options) {
    server_ = std::make_unique<TServer>(options, log_);
    ASSERT_TRUE(server_->Start());
  }

  void StartServer(int tables, int seats, const std::string& password = {}) {
    TServerOptions options = Options(tables, seats);
    options.Password = password;
    StartServer(options);
  }

  TJoin Join(const std::string& name, std::uint8_t table = 0, const std::string& password = {}) {
    TJoin join;
    QObject::connect(join.Net.get(), &TNetSession::JoinFailed, [failure = &join.Failure](TJoinFailure f) { *failure = f; });
    join.Net->OpenClient(TJoinTarget{"127.0.0.1", server_->Port(), table}, name, password);
    EXPECT_TRUE(WaitFor([&] { return join.Opened() || join.Failure; })) << name;
    return join;
  }

  std::vector<TTableInfo> List() {
    TCertificatePins pins;
    TTableLister lister(pins);
    QSignalSpy listed(&lister, &TTableLister::Listed);
    lister.Ask(TJoinTarget{"127.0.0.1", server_->Port(), 0});
    EXPECT_TRUE(WaitFor([&] { return listed.count() > 0; }));
    return listed.isEmpty() ? std::vector<TTableInfo>{} : listed[0][0].value<std::vector<TTableInfo>>();
  }

  TServerTable& Table(int number) { return *server_->Tables()[number - 1]; }

  TQuietLog log_;
  std::unique_ptr<TServer> server_;
};

TEST_F(ServerTables, PlainJoinsFillTheFirstFreeTableAndAChosenTableIsKept) {
  StartServer(2, 2);
  TJoin ala = Join("Ala");
  ASSERT_TRUE(ala.Opened());
  EXPECT_EQ(ala.Net->SessionName(), "St\xF3\xB3 1");
  TJoin cyryl = Join("Cyryl", 2);
  ASSERT_TRUE(cyryl.Opened());
  EXPECT_EQ(cyryl.Net->SessionName(), "St\xF3\xB3 2");
  EXPECT_EQ(List(), (std::vector<TTableInfo>{{"St\xF3\xB3 1", 1, 2, false, false}, {"St\xF3\xB3 2", 1, 2, false, false}}));

  TJoin bob = Join("Bob");
  ASSERT_TRUE(bob.Opened());
  EXPECT_EQ(bob.Net->SessionName(), "St\xF3\xB3 1");
  ASSERT_TRUE(WaitFor([&] { return Table(1).GameRuns(); }));  // full, so it starts
  EXPECT_FALSE(Table(2).GameRuns());
  EXPECT_EQ(List(), (std::vector<TTableInfo>{{"St\xF3\xB3 1", 2, 2, true, false}, {"St\xF3\xB3 2", 1, 2, false, false}}));

  struct Refused {
    const char* name;
    std::uint8_t table;
    TJoinFailure failure;
  };
  for (const Refused& r : {Refused{"Dan", 1, TJoinFailure::NoSeat}, Refused{"Dan", 3, TJoinFailure::NoTable}}) {
    EXPECT_EQ(Join(r.name, r.table).Failure, r.failure) << int(r.table);
  }
  TJoin dan = Join("Dan");
  ASSERT_TRUE(dan.Opened());
  EXPECT_EQ(dan.Net->SessionName(), "St\xF3\xB3 2");
  ASSERT_TRUE(WaitFor([&] { return Table(2).GameRuns(); }));
  EXPECT_EQ(Join("Ewa").Failure, TJoinFailure::Full);  // every table plays
}

TEST_F(ServerTables, APasswordIsAskedAtEveryTableAndShownInTheList) {
  StartServer(1, 3, "tajne");
  EXPECT_EQ(Join("Ala", 0, "zle").Failure, TJoinFailure::WrongPassword);
  EXPECT_EQ(Join("Ala", 1, "").Failure, TJoinFailure::WrongPassword);
  const TJoin ala = Join("Ala", 0, "tajne");
  EXPECT_TRUE(ala.Opened());
  EXPECT_EQ(List(), (std::vector<TTableInfo>{{"St\xF3\xB3 1", 1, 3, false, true}}));
}

// A player whose link dropped comes back to the table that waits for that name, even
// when another table has a free seat; a stranger is seated there instead.
TEST_F(ServerTables, AGonePlayerIsSentBackToTheOwnTable) {
  StartServer(2, 2);
  TJoin ala = Join("Ala");
  TJoin bob = Join("Bob");
  ASSERT_TRUE(WaitFor([&] { return Table(1).GameRuns(); }));
  bob.Net->Close();
  ASSERT_TRUE(WaitFor([&] { return Table(1).WaitsFor("Bob"); }));
  EXPECT_EQ(List()[0].SeatsTaken, 1);

  TJoin stranger = Join("Obcy");
  ASSERT_TRUE(stranger.Opened());
  EXPECT_EQ(stranger.Net->SessionName(), "St\xF3\xB3 2");
  EXPECT_EQ(Join("Bob").Failure, TJoinFailure::WrongKey);  // another program under his name
  EXPECT_EQ(std::count(log_.Lines.begin(), log_.Lines.end(), "odmowa: Bob wraca bez klucza swojego miejsca"), 1);
  bob.Net->OpenClient(TJoinTarget{"127.0.0.1", server_->Port(), 0}, "Bob", "");  // with the key he was given
  ASSERT_TRUE(WaitFor([&] { return bob.Opened() || bob.Failure; }));
  ASSERT_TRUE(bob.Opened());
  EXPECT_EQ(bob.Net->SessionName(), "St\xF3\xB3 1");
  EXPECT_TRUE(WaitFor([&] { return !Table(1).WaitsFor("Bob"); }));
  EXPECT_TRUE(Table(1).GameRuns());
}

// A person at a table of one person and the computer who passes at every turn: the
// game ends by passes or when the computer has laid out its tiles.
class TPassingPlayer final : public TSessionWatcher {
 public:
  TPassingPlayer(const std::string& name, std::uint16_t port) {
    session.Store.Settings = MakeDefaultSettings();
    session.Store.PlayerNames = MakeDefaultPlayerNames();
    session.Watch(*this);
    session.Net.OpenClient(TJoinTarget{"127.0.0.1", port, 0}, name, "");
  }
  ~TPassingPlayer() override { session.Unwatch(*this); }

  // Plays until a game ends; false when none does.
  bool PlayToTheEnd() {
    const int ended = Ended;
    std::size_t passedAt = SIZE_MAX;
    return WaitFor([&] {
      if (Ended > ended) return true;
      if (session.GameOpen() && !session.Game.GameOver && session.Game.CurrentSeat == 1 &&
          session.Record.Lines.size() != passedAt) {
        passedAt = session.Record.Lines.size();
        session.SubmitLocalMove(false);
      }
      return false;
    }, 60000);
  }

  void StateChanged(const TSessionEvent&) override {}
  void MessageLine(std::string_view text, MessageColor, TMessageWeight) override { Lines.emplace_back(text); }
  void Question(const TSessionQuestion&) override {}
  void GameEnded() override { ++Ended; }

  TGameSession session;
  std::vector<std::string> Lines;
  int Ended = 0;
};

bool Told(const std::vector<std::string>& lines, const std::string& what) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(what) != std::string::npos; });
}

// After the end the same player gets the next game once the results were seen, told
// "Rewanż"; a newcomer after a player who left gets a game, but no rematch.
TEST_F(ServerTables, AnEndedGameIsPlayedAgainWhileThePlayersStay) {
  for (const bool stays : {true, false}) {
    SCOPED_TRACE(stays ? "stays" : "leaves");
    TServerOptions options = Options(1, 2);
    options.Computers = 1;
    // Long enough for a player who goes to be gone before the next game is seated.
    options.RematchPause = stays ? std::chrono::milliseconds(0) : std::chrono::milliseconds(2000);
    StartServer(options);
    auto ala = std::make_unique<TPassingPlayer>("Ala", server_->Port());
    ASSERT_TRUE(ala->PlayToTheEnd());
    if (stays) {
      ASSERT_TRUE(WaitFor([&] { return ala->session.GameOpen() && !ala->session.Game.GameOver; }));
      EXPECT_TRUE(Told(ala->Lines, "Rewan\xBF"));
      EXPECT_TRUE(Table(1).GameRuns());
      continue;
    }
    ala.reset();
    ASSERT_TRUE(WaitFor([&] { return Table(1).HasFreeSeat(); }));
    TPassingPlayer bob("Bob", server_->Port());
    ASSERT_TRUE(WaitFor([&] { return bob.session.GameOpen() && !bob.session.Game.GameOver; }));
    EXPECT_FALSE(Told(bob.Lines, "Rewan\xBF"));
  }
}

// The server deals: a player who keeps every byte it is sent learns no seed and sees
// the computer's rack only at the end.
TEST_F(ServerTables, APlayerKeepingEveryByteLearnsNoOtherRack) {
  TServerOptions options = Options(1, 2);
  options.Computers = 1;
  StartServer(options);
  TPassingPlayer ala("Ala", server_->Port());
  std::vector<TWireBytes> received;
  QObject::connect(&ala.session.Net, &TNetSession::MessageArrived,
                   [&received](qint32, const TWireBytes& message) { received.push_back(message); });
  ASSERT_TRUE(ala.PlayToTheEnd());
  int starts = 0, snapshots = 0;
  TSnapshotAssembler parts;
  for (const TWireBytes& message : received) {
    if (const auto control = DecodeNetControl(message); control && control->Code == TControlCode::ctStart) {
      ++starts;
      EXPECT_EQ(control->Seed, 0u);
    }
    const auto snapshot = parts.Feed(message);
    if (!snapshot || snapshot->Game.GameOver) continue;
    ++snapshots;
    const TRack& computer = snapshot->Game.Player(2).Rack;
    EXPECT_TRUE(std::all_of(computer.begin(), computer.end(), [](std::uint8_t t) { return t == kHiddenTile || t == kNoTile; }));
    EXPECT_EQ(snapshot->Game.BagTiles, decltype(snapshot->Game.BagTiles){});
  }
  EXPECT_EQ(starts, 1);
  EXPECT_GE(snapshots, 2);
}

}  // namespace
}  // namespace kem
