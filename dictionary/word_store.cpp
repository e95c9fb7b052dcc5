#include "dictionary/word_store.h"

namespace kem {

int CompareWords(const std::uint8_t* a, const std::uint8_t* b) {
  for (;; ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
    if (*a == 0) return 0;
  }
}

namespace {

// Entry against a FindWord query, over at most the query's 16 bytes: <0, 0 or >0.
// A query of 16 letters compares greater than every entry, so it is never found.
int CompareWithQuery(const std::uint8_t* entry, const std::uint8_t* query) {
  for (int i = 0; i < 16; ++i) {
    if (entry[i] != query[i]) return entry[i] < query[i] ? -1 : 1;
    if (query[i] == 0) return 0;
  }
  return -1;
}

}  // namespace

// A binary search without a branch on the comparison, so the next probes are known
// ahead: while one entry is compared, the two entries that can come next and the four
// pointer cells of the step after are fetched. On a dictionary far bigger than the
// cache this overlaps the memory waits that a plain binary search takes one by one.
bool FindWord(const TWordStore& store, const std::uint8_t* word) {
  if (store.Count == 0) return false;
  const std::uint8_t* const* base = store.Words.get();
  std::size_t n = static_cast<std::size_t>(store.Count);
  while (n > 1) {
    const std::size_t half = n / 2;
    const std::size_t quarter = half / 2;
    __builtin_prefetch(base[quarter]);
    __builtin_prefetch(base[half + quarter]);
    __builtin_prefetch(base + quarter / 2);
    __builtin_prefetch(base + quarter + quarter / 2);
    __builtin_prefetch(base + half + quarter / 2);
    __builtin_prefetch(base + half + quarter + quarter / 2);
    base = CompareWithQuery(base[half], word) <= 0 ? base + half : base;
    n -= half;
  }
  return CompareWithQuery(*base, word) == 0;
}

void FreeDictionary(TWordStore& store) {
  store.Text.reset();
  store.TextSize = 0;
  store.Words.reset();
  store.Count = 0;
  store.Loaded = false;
  store.LoadedDictionary.clear();
}

}  // namespace kem
