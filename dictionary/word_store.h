// The dictionary in memory: the word file converted in place into zero-terminated
// letter-code strings and a sorted array of pointers to them, or the word image of
// the file, whose entries are found through its own table of offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace kem {

// What the caches made from a store are checked against: the dictionary file's size,
// time and checksum of its bytes, a checksum of the words in store order, and how many
// different words of board length (1..15 letters) they are.
struct TWordsKey {
  std::uint64_t FileSize = 0;
  std::int64_t FileTime = 0;
  std::uint64_t FileChecksum = 0;
  std::uint64_t WordsChecksum = 0;
  std::uint64_t BoardWords = 0;
  bool operator==(const TWordsKey&) const = default;
};

// What tells whether the dictionary file has been written since its key was taken:
// its change time, which no program can set, and its inode. Change is 0 when the
// file changed too recently for its change time to tell a later write apart.
struct TFileStamp {
  std::int64_t Change = 0;
  std::uint64_t Inode = 0;
  bool operator==(const TFileStamp&) const = default;
};

// The entries of a word image: a table of offsets into a block of entries that is
// followed by a 0, so that even an offset or entry of arbitrary bytes reads no
// further than the block.
struct TImageWords {
  std::shared_ptr<const std::uint8_t> Bytes;  // the mapped file or the checked copy
  const std::uint32_t* Offsets = nullptr;      // Count of them
  const std::uint8_t* Entries = nullptr;
  std::size_t EntriesSize = 0;

  const std::uint8_t* Entry(std::size_t i) const {
    return Entries + (Offsets[i] < EntriesSize ? Offsets[i] : EntriesSize);
  }
  explicit operator bool() const { return Bytes != nullptr; }
};

// A movable value: the entries point into Text (or Image), whose block moves with the
// store, so a loaded store can be handed to a std::shared_ptr that the computer player
// shares.
struct TWordStore {
  std::unique_ptr<std::uint8_t[]> Text;         // the file, converted in place
  std::size_t TextSize = 0;
  // Instead of Text and Words: the word image of the file.
  TImageWords Image;
  // Words[0..Count-1] in CompareWords order; null for an image (read them with Word).
  std::unique_ptr<const std::uint8_t*[]> Words;
  std::int32_t Count = 0;
  // The first eight letters of every kSampleStep-th word, packed into one number each:
  // small enough to stay in the cache, it narrows a lookup to a few dozen entries.
  // Empty when the store was filled without IndexWords; lookups then search it all.
  std::vector<std::uint64_t> Sample;
  bool Loaded = false;            // the last load succeeded (possibly with zero words)
  std::string LoadedDictionary;   // the path it came from; empty when the store is empty
  TWordsKey Key;                  // of the words loaded from LoadedDictionary
  // Where the caches made from these words live: the path that ".kemwords" and
  // ".kemgraph" are added to; by default LoadedDictionary.
  std::string CacheBase;
  TFileStamp Stamp;               // of LoadedDictionary when the words were read

  // Entry i (0..Count-1), from whichever form holds the words.
  const std::uint8_t* Word(std::int32_t i) const { return Words ? Words[i] : Image.Entry(static_cast<std::size_t>(i)); }
};
static_assert(std::is_nothrow_move_constructible_v<TWordStore>);
static_assert(std::is_nothrow_move_assignable_v<TWordStore>);

// -1, 0 or 1: letter codes compared as unsigned bytes, a prefix before its extensions.
int CompareWords(const std::uint8_t* a, const std::uint8_t* b);

inline constexpr std::int32_t kSampleStep = 32;

// Builds the sample of a sorted store.
void IndexWords(TWordStore& store);
// A sampled word's entry in the sample: its first eight letters as one number that
// orders as CompareWords orders them.
std::uint64_t SampleKey(const std::uint8_t* word);

// Whether the store holds `word`: at most 15 letter codes and a 0 in a 16-byte buffer.
bool FindWord(const TWordStore& store, const std::uint8_t* word);

// Releases the store's contents; the store is then empty.
void FreeDictionary(TWordStore& store);

}  // namespace kem
