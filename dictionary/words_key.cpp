/*
 * Gathers the words' half of a store's key in one pass over the sorted entries; Finish then fills
 * only those two fields, so the file's size, time and checksum stay as they were.
 */
#include "dictionary/words_key.h"

#include <cstring>

#include "dictionary/word_graph.h"

namespace kem {

bool TWordsKeyCounter::Count(int order, std::size_t length) {
  if (order > 0) return false;
  // Equal entries stand side by side and count once, as in the graph.
  if (order != 0 && length > 0 && length <= kGraphWordLength) ++boardWords_;
  return true;
}

void TWordsKeyCounter::Finish(TWordsKey& key) const {
  key.WordsChecksum = checksum_.Value();
  key.BoardWords = boardWords_;
}

void CountWordsKey(TWordStore& store) {
  TWordsKeyCounter counter;
  const std::uint8_t* previous = nullptr;
  for (std::int32_t i = 0; i < store.Count; ++i) {
    const std::uint8_t* word = store.Word(i);
    const std::size_t length = std::strlen(reinterpret_cast<const char*>(word));
    counter.Count(previous == nullptr ? -1 : CompareWords(previous, word), length);
    // The closing 0 keeps word borders in the sum: 1 2 0 3 0 differs from 1 0 2 3 0.
    counter.AddBytes(word, length + 1);
    previous = word;
  }
  counter.Finish(store.Key);
}

}  // namespace kem
