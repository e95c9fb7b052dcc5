#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "ai/cpu_thread.h"
#include "tests/board_fixture.h"
#include "tests/computer_fixture.h"
#include "tests/headless_fixture.h"

namespace kem {
namespace {

// Only a failure guard: every wait below ends as soon as the thread reports.
constexpr auto kGuard = std::chrono::seconds(60);

TComputerTurn MidGameTurn(std::shared_ptr<const TWordStore> words) {
  TGameState game = test::FreshGame();
  test::PutOld(game, {{5, 7, "k"}, {6, 7, "o"}, {7, 7, "t"}, {7, 8, "a"}});
  game.Player(1).Rack = test::RackOf({"a", "o", "k", "?", "e", "s", "ł"});
  return {TakeComputerPosition(game), std::move(words), 4, true, 7, 3, nullptr};
}

// The thread's end notification, caught on the test's thread.
struct TCatch {
  std::promise<TComputerMoveDone> promise;
  std::future<TComputerMoveDone> future = promise.get_future();
  TComputerEndNotifier Notifier() {
    return [this](const TComputerMoveDone& done) { promise.set_value(done); };
  }
  bool Arrived() { return future.wait_for(kGuard) == std::future_status::ready; }
};

TEST(TCPUThread, ReportsTheMoveOfTheWholeSearchWithItsGameAndThread) {
  const auto words = test::ComputerWords();
  const TComputerTurn turn = MidGameTurn(words);
  TRunToEnd control;
  const TMoveRecord expected = ChooseComputerMove(turn.Position, *words, 4, true, control);
  ASSERT_NE(expected, FallbackMove(turn.Position));

  TCatch done;
  TCPUThread thread(turn, done.Notifier());
  ASSERT_TRUE(done.Arrived());
  const TComputerMoveDone result = done.future.get();
  EXPECT_EQ(result.ComputerMove, expected);
  EXPECT_EQ(result.Generation, 7u);
  EXPECT_EQ(result.Thread, 3u);
}

// A stop request reaches a suspended search too: it wakes, ends and reports.
TEST(TCPUThread, StopRequestEndsASuspendedSearch) {
  const auto words = test::ComputerWords();
  TCatch done;
  TCPUThread thread(MidGameTurn(words), done.Notifier());
  thread.Suspend();
  thread.Terminate();
  ASSERT_TRUE(done.Arrived());
  EXPECT_EQ(done.future.get().ComputerMove.Seat, 1);
}

// The search keeps the words alive however the store is replaced meanwhile, and
// the thread object lets go of them once it is gone.
TEST(TCPUThread, SharesTheWordStoreUntilItIsGone) {
  auto words = test::ComputerWords();
  const std::weak_ptr<const TWordStore> watch = words;
  TCatch done;
  {
    TCPUThread thread(MidGameTurn(std::move(words)), done.Notifier());
    thread.Suspend();
    EXPECT_FALSE(watch.expired());
    thread.Resume();
    ASSERT_TRUE(done.Arrived());
  }
  EXPECT_TRUE(watch.expired());
}

// Shutdown: destroying a paused thread stops it and waits for it.
TEST(TCPUThread, DestroyingAPausedThreadStopsAndJoinsIt) {
  const auto words = test::ComputerWords();
  TCatch done;
  {
    TCPUThread thread(MidGameTurn(words), done.Notifier());
    thread.Suspend();
  }
  EXPECT_EQ(done.future.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

}  // namespace
}  // namespace kem
