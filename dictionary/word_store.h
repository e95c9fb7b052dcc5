// The dictionary in memory: the word file converted in place into zero-terminated
// letter-code strings, and a sorted array of pointers to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace kem {

// A movable value: the entries point into Text, whose block moves with the store, so a
// loaded store can be handed to a std::shared_ptr that the computer player shares.
struct TWordStore {
  std::unique_ptr<std::uint8_t[]> Text;         // the file, converted in place
  std::size_t TextSize = 0;
  std::unique_ptr<const std::uint8_t*[]> Words;  // Words[0..Count-1] in CompareWords order
  std::int32_t Count = 0;
  // The first eight letters of every kSampleStep-th word, packed into one number each:
  // small enough to stay in the cache, it narrows a lookup to a few dozen entries.
  // Empty when the store was filled without IndexWords; lookups then search it all.
  std::vector<std::uint64_t> Sample;
  bool Loaded = false;            // the last load succeeded (possibly with zero words)
  std::string LoadedDictionary;   // the path it came from; empty when the store is empty
};
static_assert(std::is_nothrow_move_constructible_v<TWordStore>);
static_assert(std::is_nothrow_move_assignable_v<TWordStore>);

// -1, 0 or 1: letter codes compared as unsigned bytes, a prefix before its extensions.
int CompareWords(const std::uint8_t* a, const std::uint8_t* b);

inline constexpr std::int32_t kSampleStep = 32;

// Builds the sample of a sorted store.
void IndexWords(TWordStore& store);

// Whether the store holds `word`: at most 15 letter codes and a 0 in a 16-byte buffer.
bool FindWord(const TWordStore& store, const std::uint8_t* word);

// Releases the store's contents; the store is then empty.
void FreeDictionary(TWordStore& store);

}  // namespace kem
