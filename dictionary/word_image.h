// The words of a dictionary file kept beside it as a binary image ("<file>.kemwords"):
// the sample, a table of offsets and the sorted entries, so that a start maps them
// instead of converting the text. The image is checked in full when it is written,
// not at every start: a start takes it only while it is sealed as its writer left
// it (see write_file.h) and made from the file as it is now. An image that anybody
// but its owner could have written is read and checked in full instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "dictionary/word_store.h"

namespace kem {

// "<cache base>.kemwords".
std::filesystem::path WordImagePath(const std::filesystem::path& cacheBase);

// Writes the image of a store loaded from its file (Key and Stamp filled). False when
// its words are not sound (letter codes 1..32, in order, as its key says) or it
// cannot be written; nothing is left behind then.
bool SaveWordImage(const std::filesystem::path& path, const TWordStore& store);

// Leaves the image of a store read from its text at its CacheBase, for the next
// start; a store that came from its image, or from no file, has nothing to add.
void KeepWordImage(const TWordStore& store);

// The dictionary file's checksum, read when asked for; false when it cannot be read.
using TFileChecksum = std::function<bool(std::uint64_t& checksum)>;

// Fills the store's words, sample, words key and stamp from the image, when it was
// made from the file that `fileKey` (size and time) and `stamp` describe. The file's
// checksum is asked for only when the stamp cannot stand for it (the file has been
// written or replaced since). The store is left untouched otherwise.
bool LoadWordImage(const std::filesystem::path& path, const TWordsKey& fileKey, const TFileStamp& stamp,
                   const TFileChecksum& fileChecksum, TWordStore& store);

}  // namespace kem
