// The words of a dictionary file kept beside it as a binary image ("<file>.kemwords"):
// the sorted entries one after another, so that a start reads them instead of
// converting the text. The image is outside input: it serves only when it was
// made from the file as it is now (size, time and checksum of its bytes) and its
// words are whole, sound and in order; otherwise the text is read as always.
#pragma once

#include <filesystem>

#include "dictionary/word_store.h"

namespace kem {

// "<cache base>.kemwords".
std::filesystem::path WordImagePath(const std::filesystem::path& cacheBase);

// Writes the image of a store loaded from its file (Key filled). False when it
// cannot be written; nothing is left behind then.
bool SaveWordImage(const std::filesystem::path& path, const TWordStore& store);

// Leaves the image of a store read from its text at its CacheBase, for the next
// start; a store that came from its image, or from no file, has nothing to add.
void KeepWordImage(const TWordStore& store);

// Fills the store's words, sample and words key from the image, when it was made
// from the file that `fileKey` describes (its size, time and checksum) and checks out
// in full. The store is left untouched otherwise.
bool LoadWordImage(const std::filesystem::path& path, const TWordsKey& fileKey, TWordStore& store);

}  // namespace kem
