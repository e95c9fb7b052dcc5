#include "dictionary/word_store.h"

namespace kem {

int CompareWords(const std::uint8_t* a, const std::uint8_t* b) {
  for (;; ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
    if (*a == 0) return 0;
  }
}

bool FindWord(const TWordStore& store, const std::uint8_t* word) {
  std::int32_t lo = 0;
  std::int32_t hi = store.Count - 1;
  while (lo <= hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    const std::uint8_t* entry = store.Words[mid];
    int i = 0;
    while (entry[i] == word[i] && word[i] != 0 && i < 15) ++i;
    if (entry[i] == word[i] && word[i] == 0) return true;
    if (entry[i] < word[i]) {
      lo = mid + 1;
    } else if (entry[i] > word[i]) {
      hi = mid - 1;
    } else {
      return false;  // a query of 16 letters: no board word is that long
    }
  }
  return false;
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
