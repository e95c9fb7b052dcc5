// A player's name coming back to a desktop host from another program: the host is
// asked, "Nie" keeps the newcomer out, "Tak" lets the next try in, and the program
// that had the name before is then the one refused.
#include <gtest/gtest.h>

#include "network_fixture.h"

namespace kem {
namespace {

using test::kGuard;
using test::TPeer;

class ReturningPlayersTest : public testing::Test {
 protected:
  ReturningPlayersTest() {
    ala.program.Boxes.AskYesNo = [this](QWidget* owner, const QString&, const QString& text) {
      asked.push_back(text);
      owners.push_back(owner);
      return answer;
    };
  }

  std::uint16_t Port() { return ala.Session().ListeningPort(); }

  // Refused for want of the name's key, and the host asked about it.
  void RefusedAndAsked(TPeer& peer) {
    const std::size_t before = asked.size();
    EXPECT_EQ(test::JoinRefusal(peer, Port(), "Bartek"), JoinFailureText(TJoinFailure::WrongKey));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() == before + 1; }, kGuard));
    EXPECT_EQ(asked.back(), UiText("Gracz Bartek pr\xF3" "buje wr\xF3" "ci\xE6 do gry z innego komputera. Wpu\x9C"
                                   "ci\xE6 go?"));
    EXPECT_EQ(owners.back(), ala.windows.Menu.get());
  }

  TPeer ala{test::kSmallDictionary};
  TPeer bartek;
  TPeer other;
  std::vector<QString> asked;
  std::vector<QWidget*> owners;
  bool answer = false;
};

TEST_F(ReturningPlayersTest, TheHostIsAskedAndTakLetsThePlayerIn) {
  test::OpenAsHost(ala, "Ala");
  test::JoinHost(bartek, ala, "Bartek");
  bartek.Menu().Bt_NetworkClick();  // leaves
  ASSERT_TRUE(QTest::qWaitFor([&] { return ala.Session().Players().size() == 1; }, kGuard));

  RefusedAndAsked(other);  // "Nie"
  RefusedAndAsked(other);
  EXPECT_EQ(ala.Session().Players().size(), 1u);

  answer = true;
  RefusedAndAsked(other);
  test::JoinPort(other, Port(), "Bartek");
  EXPECT_EQ(other.Session().LocalPlayerName(), "Bartek");
  EXPECT_EQ(ala.Session().Players().size(), 2u);
  other.Menu().Bt_NetworkClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ala.Session().Players().size() == 1; }, kGuard));

  // The name's key is now the other program's.
  answer = false;
  RefusedAndAsked(bartek);
  test::JoinPort(other, Port(), "Bartek");
  EXPECT_EQ(asked.size(), 4u);
}

}  // namespace
}  // namespace kem
