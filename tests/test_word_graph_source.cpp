// The word graph the computer plays with: made once per store on a thread of its
// own, and a turn waiting for it answers a stop at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>

#include "ai/cpu_thread.h"
#include "ai/word_graph_source.h"
#include "tests/board_fixture.h"
#include "tests/computer_fixture.h"
#include "tests/headless_fixture.h"

namespace kem {
namespace {

// Only a failure guard: every wait below ends as soon as what it waits for happens.
constexpr auto kGuard = std::chrono::seconds(60);

// A maker that counts its calls and, while held, keeps working until it is cancelled
// or let go: a graph that takes as long as the test wants.
struct TMakerProbe {
  std::mutex mutex;
  std::condition_variable changed;
  bool held = false;
  int calls = 0;

  TWordGraphSource::TGraphMaker Maker() {
    return [this](const TWordStore& words, const std::atomic<bool>& cancel,
                  GraphOrigin& origin) -> std::optional<TWordGraph> {
      std::unique_lock lock(mutex);
      ++calls;
      origin = GraphOrigin::Built;
      changed.notify_all();
      while (held && !cancel) changed.wait_for(lock, std::chrono::milliseconds(1));
      if (cancel) return std::nullopt;
      return BuildWordGraph(words);
    };
  }
  void Release() {
    std::lock_guard lock(mutex);
    held = false;
    changed.notify_all();
  }
  bool Called(int times) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kGuard, [&] { return calls >= times; });
  }
};

// Answers "go on" a number of times, then "stop".
class TStopAfter final : public TScanControl {
 public:
  explicit TStopAfter(int asks) : asks_(asks) {}
  bool StopRequested() override { return asks_-- <= 0; }

 private:
  int asks_;
};

TEST(WordGraphSource, MakesEachStoresGraphOnceForEveryGameWithIt) {
  TMakerProbe probe;
  std::atomic<int> reports = 0;
  TWordGraphSource source(probe.Maker(), [&](double seconds) { reports += seconds >= 0 ? 1 : 100; });
  const auto words = test::ComputerWords();
  TRunToEnd control;
  source.Prepare(words);
  const auto first = source.GraphFor(words, control);
  source.Prepare(words);
  const auto second = source.GraphFor(words, control);
  ASSERT_TRUE(first && *first && second);
  EXPECT_EQ(first->get(), second->get());
  EXPECT_EQ(probe.calls, 1);

  const auto other = test::ComputerWords();  // the same file loaded again: another store
  const auto third = source.GraphFor(other, control);
  ASSERT_TRUE(third && *third);
  EXPECT_NE(third->get(), first->get());
  EXPECT_EQ(probe.calls, 2);
  EXPECT_EQ((*third)->NodeCount(), (*first)->NodeCount());
  EXPECT_EQ(reports, 2);  // each build is reported
}

// The first start with a list builds its graph and says so; a later start reads
// the graph from its cache and says nothing.
TEST(WordGraphSource, ReportsABuildButNotACacheRead) {
  test::TTempFolder folder;
  std::ifstream in(KEM_TEST_DATA "/computer_words.txt", std::ios::binary);
  const std::string path = folder.Write("words.txt", std::string(std::istreambuf_iterator<char>(in), {}));
  std::vector<double> reports;
  for (int start = 0; start < 2; ++start) {
    auto words = std::make_shared<TWordStore>();
    test::TRecordingHost host;
    ASSERT_TRUE(LoadDictionary(path, *words, host));
    TWordGraphSource source(TWordGraphSource::MakeFromCache, [&](double seconds) { reports.push_back(seconds); });
    TRunToEnd control;
    const auto graph = source.GraphFor(words, control);
    ASSERT_TRUE(graph && *graph);
  }
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_GE(reports[0], 0);
  EXPECT_EQ(GraphBuiltText(1.25).substr(GraphBuiltText(1.25).size() - 7), "(1,2 s)");
}

// A stop while the graph is still being made ends the wait; the graph is finished
// for the next turn, and a source destroyed meanwhile cancels its maker.
TEST(WordGraphSource, StopWhileTheGraphIsMadeEndsTheWait) {
  TMakerProbe probe;
  probe.held = true;
  const auto words = test::ComputerWords();
  {
    TWordGraphSource source(probe.Maker());
    TStopAfter stop(2);
    EXPECT_FALSE(source.GraphFor(words, stop));
    ASSERT_TRUE(probe.Called(1));
    probe.Release();
    TRunToEnd control;
    const auto graph = source.GraphFor(words, control);
    ASSERT_TRUE(graph && *graph);
    EXPECT_EQ(probe.calls, 1);
  }
  probe.held = true;
  {
    TWordGraphSource source(probe.Maker());
    source.Prepare(words);
    ASSERT_TRUE(probe.Called(2));
  }  // would wait for ever without the cancel
  EXPECT_EQ(probe.calls, 2);
}

// A computer turn stopped while it waits for the graph reports its fallback move.
TEST(WordGraphSource, TurnStoppedBeforeItsGraphPlaysTheFallback) {
  TMakerProbe probe;
  probe.held = true;
  const auto graphs = std::make_shared<TWordGraphSource>(probe.Maker());
  TGameState game = test::FreshGame();
  test::PutOld(game, {{5, 7, "k"}, {6, 7, "o"}, {7, 7, "t"}});
  game.Player(1).Rack = test::RackOf({"a", "o", "k", "e", "s", "ł", "i"});
  game.BagCount = 50;
  const TComputerTurn turn{TakeComputerPosition(game), test::ComputerWords(), 4, true, 1, 1, graphs};
  std::promise<TComputerMoveDone> promise;
  TCPUThread thread(turn, [&](const TComputerMoveDone& done) { promise.set_value(done); });
  ASSERT_TRUE(probe.Called(1));
  thread.Terminate();
  auto future = promise.get_future();
  ASSERT_EQ(future.wait_for(kGuard), std::future_status::ready);
  EXPECT_EQ(future.get().ComputerMove, FallbackMove(turn.Position));
}

}  // namespace
}  // namespace kem
