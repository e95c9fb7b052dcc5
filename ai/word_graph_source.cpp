#include "ai/word_graph_source.h"

#include <algorithm>
#include <chrono>
#include <cstdio>


namespace kem {
namespace {

// How often a waiting turn asks for a stop: well within what a player notices.
constexpr auto kStopPoll = std::chrono::milliseconds(10);

}  // namespace

std::string GraphBuiltText(double seconds) {
  char text[80];
  std::snprintf(text, sizeof text, "S\xB3ownik przygotowany do szybszego startu (%.1f s)", seconds);
  std::string line = text;
  std::replace(line.begin(), line.end(), '.', ',');  // the Polish decimal comma
  return line;
}

TWordGraphSource::TWordGraphSource(TGraphMaker maker, TBuildReport report)
    : maker_(std::move(maker)), report_(std::move(report)) {}

TWordGraphSource::~TWordGraphSource() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

std::optional<TWordGraph> TWordGraphSource::MakeFromCache(const TWordStore& words, const std::atomic<bool>& cancel,
                                                          GraphOrigin& origin) {
  return WordGraphFor(words, &origin, &cancel);
}

// The weak pointer keeps the old store's bookkeeping alive, so a new store is never
// mistaken for it even at the same address.
bool TWordGraphSource::Holds(const std::shared_ptr<const TWordStore>& words) const {
  return !words_.expired() && !words_.owner_before(words) && !words.owner_before(words_);
}

void TWordGraphSource::Prepare(const std::shared_ptr<const TWordStore>& words) {
  std::lock_guard serial(switching_);
  {
    std::lock_guard lock(mutex_);
    if (Holds(words)) return;
  }
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
  cancel_ = false;
  {
    std::lock_guard lock(mutex_);
    words_ = words;
    ready_ = false;
    graph_.reset();
  }
  worker_ = std::thread([this, words] { Make(words); });
}

void TWordGraphSource::Make(std::shared_ptr<const TWordStore> words) {
  const auto start = std::chrono::steady_clock::now();
  GraphOrigin origin = GraphOrigin::Cache;
  std::optional<TWordGraph> graph = maker_(*words, cancel_, origin);
  if (cancel_) return;  // given up: another store or the end of the program
  if (report_ && origin == GraphOrigin::Built) {
    report_(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  {
    std::lock_guard lock(mutex_);
    graph_ = graph ? std::make_shared<const TWordGraph>(std::move(*graph)) : nullptr;
    ready_ = true;
  }
  made_.notify_all();
}

std::optional<std::shared_ptr<const TWordGraph>> TWordGraphSource::GraphFor(
    const std::shared_ptr<const TWordStore>& words, TScanControl& control) {
  // A stopped turn (one of a game left behind) must not take the graph from the next game's store.
  if (control.StopRequested()) return std::nullopt;
  Prepare(words);
  std::unique_lock lock(mutex_);
  while (Holds(words)) {
    if (ready_) return graph_;
    made_.wait_for(lock, kStopPoll, [this] { return ready_; });
    if (ready_) continue;
    lock.unlock();
    const bool stop = control.StopRequested();
    lock.lock();
    if (stop) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace kem
