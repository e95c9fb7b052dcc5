// The words' part of a store's key, gathered word by word in store order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dictionary/checksum.h"
#include "dictionary/word_store.h"

namespace kem {

// The words checksum is that of the entries in store order, each with its 0, one
// after another: the bytes of a word image, so that an image is checked in one pass.
class TWordsKeyCounter {
 public:
  // Counts the next word of `length` letters, `order` being CompareWords of the word
  // before it and this one (-1 for the first); false when they are out of order.
  bool Count(int order, std::size_t length);
  // The entries' bytes, in pieces of any size.
  void AddBytes(const std::uint8_t* bytes, std::size_t size) { checksum_.Add(bytes, size); }
  // Sets the key's WordsChecksum and BoardWords.
  void Finish(TWordsKey& key) const;

 private:
  TByteChecksum checksum_;
  std::uint64_t boardWords_ = 0;
};

// Sets the store's WordsChecksum and BoardWords from its sorted words.
void CountWordsKey(TWordStore& store);

}  // namespace kem
