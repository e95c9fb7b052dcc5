#include "dictionary/word_sort.h"

#include <algorithm>
#include <array>

#include "dictionary/word_store.h"

// An MSD radix sort (American flag sort): each level deals the words into 33 buckets
// by the letter code at the current position (0 = the word ends here), permuting the
// array in place by cycles, then sorts each letter bucket one position deeper. Besides
// the array it keeps only the bucket bounds of the open levels on the stack. It reads
// each word's byte at a level twice instead of comparing whole words about log2(n)
// times, which makes a shuffled dictionary of millions of words load several times
// faster than heap sort. Small buckets go to insertion sort; past kRadixDepth letters
// (only entries longer than any board word get there) introsort takes over, so long
// common prefixes cannot deepen the recursion.

namespace kem {
namespace {

using Word = const std::uint8_t*;

constexpr std::size_t kBuckets = 33;
constexpr std::size_t kSmallBucket = 24;
constexpr std::size_t kRadixDepth = 16;

bool Less(Word a, Word b, std::size_t depth) { return CompareWords(a + depth, b + depth) < 0; }

// For buckets whose words agree on their first `depth` letters.
void InsertionSort(Word* words, std::size_t count, std::size_t depth) {
  for (std::size_t i = 1; i < count; ++i) {
    const Word word = words[i];
    std::size_t j = i;
    for (; j > 0 && Less(word, words[j - 1], depth); --j) words[j] = words[j - 1];
    words[j] = word;
  }
}

// Deals the words into buckets by their letter at `depth`; `start` gets each bucket's
// first index and start[kBuckets] the count.
void DealIntoBuckets(Word* words, std::size_t count, std::size_t depth,
                     std::array<std::size_t, kBuckets + 1>& start) {
  std::array<std::size_t, kBuckets> size{};
  for (std::size_t i = 0; i < count; ++i) ++size[words[i][depth]];
  start[0] = 0;
  for (std::size_t b = 0; b < kBuckets; ++b) start[b + 1] = start[b] + size[b];

  std::array<std::size_t, kBuckets> next;
  std::copy_n(start.begin(), kBuckets, next.begin());
  for (std::size_t b = 0; b < kBuckets; ++b) {
    while (next[b] < start[b + 1]) {
      // Carry the word at the bucket's first open place to where it belongs, taking the
      // word found there along, until a word for this bucket turns up.
      Word word = words[next[b]];
      for (std::size_t home = word[depth]; home != b; home = word[depth]) {
        std::swap(word, words[next[home]++]);
      }
      words[next[b]++] = word;
    }
  }
}

void RadixSort(Word* words, std::size_t count, std::size_t depth) {
  if (count <= kSmallBucket) return InsertionSort(words, count, depth);
  if (depth == kRadixDepth) {
    std::sort(words, words + count, [depth](Word a, Word b) { return Less(a, b, depth); });
    return;
  }
  std::array<std::size_t, kBuckets + 1> start;
  DealIntoBuckets(words, count, depth, start);
  // Bucket 0 holds the words that end at `depth`: all equal, nothing to sort.
  for (std::size_t b = 1; b < kBuckets; ++b) {
    RadixSort(words + start[b], start[b + 1] - start[b], depth + 1);
  }
}

}  // namespace

void SortWords(const std::uint8_t** words, std::size_t count) { RadixSort(words, count, 0); }

}  // namespace kem
