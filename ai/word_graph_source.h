// The word graph of the store the computer plays with: read from its cache or built
// once per store, by the first computer turn that needs it (so on the computer's
// thread, never the window's), and shared by the turns after it.
#pragma once

#include <memory>
#include <mutex>

#include "dictionary/word_graph.h"
#include "dictionary/word_store.h"

namespace kem {

class TWordGraphSource {
 public:
  // The graph of `words`; waits while another thread makes it. Null when the words
  // cannot form a graph (the reference search is then used).
  std::shared_ptr<const TWordGraph> GraphFor(const std::shared_ptr<const TWordStore>& words);

 private:
  std::mutex mutex_;
  std::weak_ptr<const TWordStore> words_;  // the store graph_ belongs to
  std::shared_ptr<const TWordGraph> graph_;
};

}  // namespace kem
