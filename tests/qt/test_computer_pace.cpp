// A game of computers only pauses after each move so that it can be watched (an
// option of our own file, on by default); with a person in the game it does not.
// The pause is checked by its timer, not waited out.
#include "program_fixture.h"
#include "session/user_options.h"

namespace kem {
namespace {

class ComputerPaceTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    WriteFile("slowa-win.txt", test::kSmallDictionary);
    Start();
  }

  // A game of the seats given, dealt until a computer is first on turn.
  void StartWithAComputerOnTurn(std::initializer_list<int> controllers) {
    ChooseSeats(controllers);
    for (std::uint32_t seed = 1;; ++seed) {
      program.Session.StartNewGame(seed);
      if (ComputerSeat(program.Session.Store.Settings, program.Session.Game.CurrentSeat)) return;
      program.Session.StopGameWithNotice();
    }
  }

  QTimer& Pace() { return *program.Session.PaceTimer; }
};

TEST_F(ComputerPaceTest, ComputersAloneWaitASecondBeforeEachMove) {
  EXPECT_TRUE(windows.Options->Opt_ComputerPace->isChecked());
  Pace().setInterval(1000);
  StartWithAComputerOnTurn({1, 1, 0, 0});
  EXPECT_TRUE(Pace().isActive());
  EXPECT_EQ(Pace().interval(), 1000);
  EXPECT_TRUE(program.Session.Record.Moves.empty());

  // Paused, the pace stops with the game and goes on after it.
  ASSERT_TRUE(program.Session.TogglePause());
  EXPECT_FALSE(Pace().isActive());
  program.Session.TogglePause();
  EXPECT_TRUE(Pace().isActive());

  // Let the first move come; the next one waits out a pace too long to pass here.
  Pace().setInterval(0);
  Pace().start();
  ASSERT_TRUE(WaitFor([this] { return !Pace().isActive(); }));
  Pace().setInterval(600000);
  ASSERT_TRUE(WaitFor([this] { return program.Session.Record.Moves.size() == 1; }));
  EXPECT_TRUE(Pace().isActive());
  EXPECT_EQ(program.Session.Record.Moves.size(), 1u);
}

TEST_F(ComputerPaceTest, NoPauseWithAPersonInTheGameOrWithTheOptionOff) {
  const struct {
    std::initializer_list<int> seats;
    bool pace;
  } cases[] = {{{1, 2, 0, 0}, true}, {{1, 1, 0, 0}, false}};
  for (const auto& c : cases) {
    windows.Options->FormShow();
    windows.Options->Opt_ComputerPace->setChecked(c.pace);
    windows.Options->Bt_OKClick();
    EXPECT_EQ(LoadUserOptions(program.Session.Folders.Config).ComputerPace, c.pace);
    StartWithAComputerOnTurn(c.seats);
    EXPECT_FALSE(Pace().isActive());
    EXPECT_TRUE(program.Session.ComputerRunning());  // searching already
    program.Session.StopGameWithNotice();
  }
}

}  // namespace
}  // namespace kem
