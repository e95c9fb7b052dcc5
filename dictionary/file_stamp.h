// What the loader learns of the dictionary file by looking at it: its size and time
// for the key, the stamp that tells a later write apart, and its checksum.
#pragma once

#include <cstdint>
#include <string>

#include "dictionary/word_store.h"

namespace kem {

// The size and time (into `key`) and the stamp of the open file `fd`; false when it
// is no regular file.
bool ExamineFile(int fd, TWordsKey& key, TFileStamp& stamp);

// The checksum of the first `size` bytes of `fd`, read a piece at a time so that it
// costs no memory; false when the file cannot be read that far.
bool FileChecksum(int fd, std::uint64_t size, std::uint64_t& checksum);

// The stamp of the file at `path` now, when its bytes are still those `key` was
// taken of (read once more) and its change time tells a later write apart; empty
// otherwise. It makes sure of a stamp taken too soon after the file's last change.
TFileStamp SettledStamp(const std::string& path, const TWordsKey& key);

}  // namespace kem
