#include "dictionary/word_store.h"

#include <algorithm>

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

// The entries [first, first + n) that can hold `word`, narrowed by the sample: every
// entry before a sampled word with a smaller key is smaller, every entry from a
// sampled word with a greater key on is greater.
void NarrowBySample(const TWordStore& store, const std::uint8_t* word, std::size_t& first,
                    std::size_t& n) {
  const std::vector<std::uint64_t>& sample = store.Sample;
  const std::uint64_t key = SampleKey(word);
  const auto low = std::lower_bound(sample.begin(), sample.end(), key);
  const auto high = std::upper_bound(low, sample.end(), key);
  const std::size_t step = kSampleStep;
  first = low == sample.begin() ? 0 : static_cast<std::size_t>(low - sample.begin() - 1) * step + 1;
  const std::size_t end = high == sample.end() ? static_cast<std::size_t>(store.Count)
                                               : static_cast<std::size_t>(high - sample.begin()) * step;
  n = end - first;
}

}  // namespace

std::uint64_t SampleKey(const std::uint8_t* word) {
  std::uint64_t key = 0;
  bool ended = false;
  for (int i = 0; i < 8; ++i) {
    ended = ended || word[i] == 0;
    key = key << 8 | (ended ? 0u : word[i]);
  }
  return key;
}

void IndexWords(TWordStore& store) {
  store.Sample.clear();
  store.Sample.reserve(static_cast<std::size_t>(store.Count / kSampleStep + 1));
  for (std::int32_t i = 0; i < store.Count; i += kSampleStep) {
    store.Sample.push_back(SampleKey(store.Word(i)));
  }
}

namespace {

// The store's entries as FindWord reads them: cells of pointers or of image offsets.
struct TPointerCells {
  const std::uint8_t* const* Cells;
  const std::uint8_t* At(std::size_t i) const { return Cells[i]; }
};

struct TOffsetCells {
  const TImageWords& Image;
  const std::uint8_t* At(std::size_t i) const { return Image.Entry(i); }
  const std::uint32_t* Cells = Image.Offsets;
};

// A binary search without a branch on the comparison, so the next probes are known
// ahead: while one entry is compared, the two entries that can come next and the four
// cells of the step after are fetched. On a dictionary far bigger than the cache
// this overlaps the memory waits that a plain binary search takes one by one.
template <typename TCells>
bool Search(const TCells& cells, std::size_t first, std::size_t n, const std::uint8_t* word) {
  while (n > 1) {
    const std::size_t half = n / 2;
    const std::size_t quarter = half / 2;
    __builtin_prefetch(cells.At(first + quarter));
    __builtin_prefetch(cells.At(first + half + quarter));
    __builtin_prefetch(cells.Cells + first + quarter / 2);
    __builtin_prefetch(cells.Cells + first + quarter + quarter / 2);
    __builtin_prefetch(cells.Cells + first + half + quarter / 2);
    __builtin_prefetch(cells.Cells + first + half + quarter + quarter / 2);
    first = CompareWithQuery(cells.At(first + half), word) <= 0 ? first + half : first;
    n -= half;
  }
  return CompareWithQuery(cells.At(first), word) == 0;
}

}  // namespace

bool FindWord(const TWordStore& store, const std::uint8_t* word) {
  std::size_t first = 0;
  std::size_t n = static_cast<std::size_t>(store.Count);
  if (!store.Sample.empty()) NarrowBySample(store, word, first, n);
  if (n == 0) return false;
  if (store.Words) return Search(TPointerCells{store.Words.get()}, first, n, word);
  return Search(TOffsetCells{store.Image}, first, n, word);
}

void FreeDictionary(TWordStore& store) {
  store.Text.reset();
  store.TextSize = 0;
  store.Image = {};
  store.Words.reset();
  store.Count = 0;
  store.Sample = {};
  store.Loaded = false;
  store.LoadedDictionary.clear();
  store.Key = {};
  store.CacheBase.clear();
  store.Stamp = {};
}

}  // namespace kem
