// The seat lists of a session's lobby agree on every peer with the host's, through
// joins, leaves, seat changes and a game that others joined or left while it ran.
#include <functional>

#include "network_fixture.h"

namespace kem {
namespace {

using namespace test;

// What a peer's lobby shows: the entries of the seat lists, then each seat's choice.
QStringList Lobby(TPeer& peer) {
  QStringList shown = SeatChoices(peer, 0);
  for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(SeatChoices(peer, seat), SeatChoices(peer, 0));
  for (TFlatComboBox* seat : peer.Menu().Opt_PlayerController) shown << "[" + seat->currentText() + "]";
  return shown;
}

class LobbySeatsTest : public testing::Test {
 protected:
  struct TStep {
    const char* What;
    std::function<void()> Do;
    QStringList HostShows;
    std::vector<TPeer*> Clients;
  };

  // Each step, then the host's lobby as expected and every client's like it.
  void Run(const std::vector<TStep>& steps) {
    for (const TStep& step : steps) {
      SCOPED_TRACE(step.What);
      step.Do();
      ASSERT_TRUE(QTest::qWaitFor([&] { return Lobby(ala) == step.HostShows; }, kGuard))
          << Lobby(ala).join(", ").toStdString();
      for (TPeer* client : step.Clients) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return Lobby(*client) == step.HostShows; }, kGuard))
            << client->Session().LocalPlayerName() << ": " << Lobby(*client).join(", ").toStdString();
      }
    }
  }

  void ChooseSeats(std::array<int, 4> seats) {
    TFormMenu2& menu = ala.Menu();
    for (int seat = 0; seat < 4; ++seat) menu.Opt_PlayerController[seat]->setCurrentIndex(seats[seat]);
    menu.Opt_TimeForMove->setCurrentIndex(10);  // no clock ends a game while it waits
    menu.Opt_TimeForGame->setCurrentIndex(12);
    menu.RefreshMenu();
  }

  static void Leave(TPeer& peer) { peer.Menu().Bt_NetworkClick(); }

  // Ala hosts and Bartek and Celina join.
  void Meet() {
    OpenAsHost(ala, "Ala");
    JoinHost(bartek, ala, "Bartek");
    JoinHost(celina, ala, "Celina");
  }

  TPeer ala{kSmallDictionary};
  TPeer bartek;
  TPeer celina;
  TPeer dawid;
};

TEST_F(LobbySeatsTest, JoinsLeavesAndSeatChoicesReachEveryPeer) {
  Run({
      {"joins", [&] {
         Meet();
         JoinHost(dawid, ala, "Dawid");
       },
       {"Brak", "Komputer", "Ala", "Bartek", "Celina", "Dawid", "[Ala]", "[Komputer]", "[Brak]", "[Brak]"},
       {&bartek, &celina, &dawid}},
      {"seats chosen", [&] { ChooseSeats({5, 4, 3, 2}); },
       {"Brak", "Komputer", "Ala", "Bartek", "Celina", "Dawid", "[Dawid]", "[Celina]", "[Bartek]", "[Ala]"},
       {&bartek, &celina, &dawid}},
      // A seat keeps its position: past the shortened list it is empty, else it
      // names who moved up into that position.
      {"Celina leaves", [&] { Leave(celina); },
       {"Brak", "Komputer", "Ala", "Bartek", "Dawid", "[Brak]", "[Dawid]", "[Bartek]", "[Ala]"},
       {&bartek, &dawid}},
      {"Celina comes back", [&] { JoinHost(celina, ala, "Celina"); },
       {"Brak", "Komputer", "Ala", "Bartek", "Dawid", "Celina", "[Brak]", "[Dawid]", "[Bartek]", "[Ala]"},
       {&bartek, &celina, &dawid}},
  });
}

TEST_F(LobbySeatsTest, WhoJoinedOrLeftDuringAGameSeesTheHostsSeatsAfterIt) {
  Run({
      {"a game of three", [&] {
         Meet();
         ChooseSeats({2, 3, 4, 1});
         ala.Menu().Bt_StartClick();
         ASSERT_TRUE(QTest::qWaitFor([&] { return celina.Game().isVisible(); }, kGuard));
         bartek.Game().Bt_ExitClick();  // leaves the session
         // While a game runs only the gone player of a seat comes in: Bartek again,
         // from another program once the host lets him.
         JoinFromAnotherProgram(dawid, ala, "Bartek");
         // The host's deferred refresh after the leave is over before the game ends.
         ASSERT_TRUE(QTest::qWaitFor([&] { return !ala.program.Session.DeferredTimer->isActive(); }, kGuard));
         ala.Game().Bt_ExitClick();
         ASSERT_TRUE(QTest::qWaitFor([&] { return !celina.Game().isVisible(); }, kGuard));
       },
       {"Brak", "Komputer", "Ala", "Celina", "Bartek", "[Ala]", "[Celina]", "[Bartek]", "[Komputer]"},
       {&celina, &dawid}},
  });
}

}  // namespace
}  // namespace kem
