// The word graph of the store the computer plays with: read from its cache or built
// once per store on a thread of its own (never the window's), from the game start
// on, and shared by every computer turn with that store. A turn that has to wait
// for it still answers a stop or a pause at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "ai/computer_turn.h"
#include "dictionary/word_graph.h"
#include "dictionary/word_graph_cache.h"
#include "dictionary/word_store.h"

namespace kem {

// The log line after a build, Windows-1250: the first start with a new list.
std::string GraphBuiltText(double seconds);

class TWordGraphSource {
 public:
  // Makes the graph of a store and says where it came from; returns nullopt when it
  // cannot, or once `cancel` is set.
  using TGraphMaker = std::function<std::optional<TWordGraph>(const TWordStore&, const std::atomic<bool>& cancel,
                                                              GraphOrigin& origin)>;
  // Told on the making thread, after a graph was built rather than read from its
  // cache (the first start with a new list), how many seconds it took with the caches.
  using TBuildReport = std::function<void(double seconds)>;

  // The graph from the cache beside the dictionary, or built and cached (with the
  // word image, when the words came from the text).
  static std::optional<TWordGraph> MakeFromCache(const TWordStore& words, const std::atomic<bool>& cancel,
                                                 GraphOrigin& origin);

  // By default the graph comes from MakeFromCache.
  explicit TWordGraphSource(TGraphMaker maker = MakeFromCache, TBuildReport report = nullptr);
  // A graph still being made is given up, and its thread waited for.
  ~TWordGraphSource();
  TWordGraphSource(const TWordGraphSource&) = delete;
  TWordGraphSource& operator=(const TWordGraphSource&) = delete;

  // Starts making the graph of `words`, unless it is made or under way. The graph of
  // an earlier store is dropped.
  void Prepare(const std::shared_ptr<const TWordStore>& words);

  // The graph of `words`, waiting while it is made. `control` is asked every few
  // milliseconds meanwhile (it may block for a pause); nullopt when it asks to stop,
  // or when another store has taken this one's place. A null graph: the words cannot
  // form one (the reference search is then used).
  std::optional<std::shared_ptr<const TWordGraph>> GraphFor(const std::shared_ptr<const TWordStore>& words,
                                                           TScanControl& control);

 private:
  bool Holds(const std::shared_ptr<const TWordStore>& words) const;
  void Make(std::shared_ptr<const TWordStore> words);

  const TGraphMaker maker_;
  const TBuildReport report_;
  std::mutex switching_;  // one Prepare at a time; guards worker_
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::mutex mutex_;  // guards what follows
  std::condition_variable made_;
  std::weak_ptr<const TWordStore> words_;  // the store graph_ belongs to
  bool ready_ = false;
  std::shared_ptr<const TWordGraph> graph_;
};

}  // namespace kem
