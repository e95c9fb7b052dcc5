#include "ai/word_graph_source.h"

#include "dictionary/word_graph_cache.h"

namespace kem {

std::shared_ptr<const TWordGraph> TWordGraphSource::GraphFor(const std::shared_ptr<const TWordStore>& words) {
  std::lock_guard lock(mutex_);
  // The weak pointer keeps the old store's bookkeeping alive, so a new store is never
  // mistaken for it even at the same address.
  const bool same = !words_.expired() && !words_.owner_before(words) && !words.owner_before(words_);
  if (!same) {
    std::optional<TWordGraph> graph = WordGraphFor(*words);
    graph_ = graph ? std::make_shared<const TWordGraph>(std::move(*graph)) : nullptr;
    words_ = words;
  }
  return graph_;
}

}  // namespace kem
