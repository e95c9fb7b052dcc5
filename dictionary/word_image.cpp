#include "dictionary/word_image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "dictionary/byte_fields.h"
#include "dictionary/cache_file.h"
#include "dictionary/file_stamp.h"
#include "dictionary/words_key.h"
#include "dictionary/write_file.h"

namespace kem {
namespace {

constexpr std::array<char, 8> kMagic = {'K', 'E', 'M', 'W', 'O', 'R', 'D', '2'};
// Magic, file size, time and checksum, words checksum, board words, the file's change
// time and inode, the seal, count, 0, entries size.
constexpr std::size_t kHeaderSize = 8 + 5 * 8 + 2 * 8 + 8 + 4 + 4 + 8;
// The entries' bytes are checked and summed this many at a time.
constexpr std::size_t kSumStep = 4 << 20;

struct THeader {
  TWordsKey Key;
  TFileStamp Text;
  std::int64_t Sealed = 0;
  std::uint32_t Count = 0;
  std::uint64_t EntriesSize = 0;
};

std::vector<std::uint8_t> HeaderBytes(const THeader& header) {
  std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
  PutField(bytes, header.Key.FileSize);
  PutField(bytes, header.Key.FileTime);
  PutField(bytes, header.Key.FileChecksum);
  PutField(bytes, header.Key.WordsChecksum);
  PutField(bytes, header.Key.BoardWords);
  PutField(bytes, header.Text.Change);
  PutField(bytes, header.Text.Inode);
  PutField(bytes, header.Sealed);
  PutField(bytes, header.Count);
  PutField(bytes, std::uint32_t{0});
  PutField(bytes, header.EntriesSize);
  return bytes;
}

THeader ReadHeader(const std::uint8_t* at) {
  THeader header;
  header.Key = {GetField<std::uint64_t>(at + 8), GetField<std::int64_t>(at + 16), GetField<std::uint64_t>(at + 24),
                GetField<std::uint64_t>(at + 32), GetField<std::uint64_t>(at + 40)};
  header.Text = {GetField<std::int64_t>(at + 48), GetField<std::uint64_t>(at + 56)};
  header.Sealed = GetField<std::int64_t>(at + 64);
  header.Count = GetField<std::uint32_t>(at + 72);
  header.EntriesSize = GetField<std::uint64_t>(at + 80);
  return header;
}

std::uint64_t SampleCount(std::uint64_t count) { return (count + kSampleStep - 1) / kSampleStep; }

// The parts of an image after its header: the sample's keys, the entries' offsets
// into the block of entries, and the block.
struct TParts {
  const std::uint8_t* Sample = nullptr;
  const std::uint32_t* Offsets = nullptr;
  const std::uint8_t* Entries = nullptr;
  std::size_t EntriesSize = 0;
  std::uint32_t Count = 0;
};

// The header and parts of an image of `size` bytes; false when the header does not
// describe it.
bool FindParts(const std::uint8_t* image, std::size_t size, THeader& header, TParts& parts) {
  if (size < kHeaderSize || std::memcmp(image, kMagic.data(), kMagic.size()) != 0) return false;
  header = ReadHeader(image);
  const std::uint64_t samples = SampleCount(header.Count);
  if (header.Count > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
      header.EntriesSize > std::numeric_limits<std::uint32_t>::max() ||
      size != kHeaderSize + 8 * samples + 4ull * header.Count + header.EntriesSize) {
    return false;
  }
  parts.Sample = image + kHeaderSize;
  parts.Offsets = reinterpret_cast<const std::uint32_t*>(parts.Sample + 8 * samples);
  parts.Entries = reinterpret_cast<const std::uint8_t*>(parts.Offsets + header.Count);
  parts.EntriesSize = static_cast<std::size_t>(header.EntriesSize);
  parts.Count = header.Count;
  return true;
}

// The entries are read eight bytes at a time: the check runs over the whole list.
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Full;

std::uint64_t Load8(const std::uint8_t* at) { return GetField<std::uint64_t>(at); }

// 0x80 in each byte of `v` that is 0, and nothing elsewhere.
std::uint64_t ZeroBytes(std::uint64_t v) { return ~(((v & kLowBits) + kLowBits) | v | kLowBits); }

// Whether every byte is a letter code or 0 (at most 32). A byte of 33..127 gains its
// top bit from the addition, a byte of 128 or more has it already.
bool AllCodes(const std::uint8_t* at, std::size_t size) {
  std::uint64_t bad = 0;
  for (; size >= 8; at += 8, size -= 8) {
    const std::uint64_t v = Load8(at);
    bad |= ((v & kLowBits) + 0x5F5F5F5F5F5F5F5Full) | v;
  }
  for (; size > 0; ++at, --size) bad |= *at > 32 ? 0x80 : 0;
  return (bad & 0x8080808080808080ull) == 0;
}

// The entry's terminating 0 (there is one before `end`).
const std::uint8_t* EntryEnd(const std::uint8_t* at, const std::uint8_t* end) {
  for (; end - at >= 8; at += 8) {
    if (const std::uint64_t zeros = ZeroBytes(Load8(at))) return at + std::countr_zero(zeros) / 8;
  }
  while (*at != 0) ++at;
  return at;
}

// CompareWords of two entries that end before `end`, eight letters at a time.
int CompareEntries(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* end) {
  for (; end - a >= 8 && end - b >= 8; a += 8, b += 8) {
    const std::uint64_t x = __builtin_bswap64(Load8(a));
    const std::uint64_t y = __builtin_bswap64(Load8(b));
    const std::uint64_t zeros = ZeroBytes(x);
    if (x == y) {
      if (zeros != 0) return 0;
      continue;
    }
    // Equal up to a terminator that comes before the first difference: equal entries.
    if (zeros != 0 && std::countl_zero(zeros) / 8 < std::countl_zero(x ^ y) / 8) return 0;
    return x < y ? -1 : 1;
  }
  return CompareWords(a, b);
}

// Checks the bytes of the entries before `upTo` and adds them to the checksum, a few
// megabytes at a time while they are still in the cache.
class TSummed {
 public:
  explicit TSummed(const std::uint8_t* words) : summed_(words) {}

  bool Sum(const std::uint8_t* upTo, TWordsKeyCounter& counter) {
    const auto size = static_cast<std::size_t>(upTo - summed_);
    if (!AllCodes(summed_, size)) return false;
    counter.AddBytes(summed_, size);
    summed_ = upTo;
    return true;
  }
  std::size_t Pending(const std::uint8_t* at) const { return static_cast<std::size_t>(at - summed_); }

 private:
  const std::uint8_t* summed_;
};

// Whether the image's words are sound: `count` entries of letter codes 1..32, each
// ended by a 0 and where its offset says, in order, filling the block; the sample
// taken from them; and their checksum and board words those of `key`.
bool SoundImage(const TParts& parts, const TWordsKey& key) {
  const std::uint8_t* const words = parts.Entries;
  const std::size_t size = parts.EntriesSize;
  if (parts.Count == 0 || size == 0 || words[size - 1] != 0) return false;
  TWordsKeyCounter counter;
  TSummed summed(words);
  const std::uint8_t* previous = nullptr;
  const std::uint8_t* at = words;
  const std::uint8_t* const end = words + size;
  for (std::uint32_t i = 0; i < parts.Count; ++i) {
    if (at == end || parts.Offsets[i] != static_cast<std::size_t>(at - words)) return false;
    const std::uint8_t* word = at;
    at = EntryEnd(at, end);
    const int order = previous == nullptr ? -1 : CompareEntries(previous, word, end);
    if (!counter.Count(order, static_cast<std::size_t>(at - word))) return false;
    ++at;
    if (i % kSampleStep == 0 && GetField<std::uint64_t>(parts.Sample + 8 * (i / kSampleStep)) != SampleKey(word)) {
      return false;
    }
    previous = word;
    // The last word stays: the next one is compared with it.
    if (summed.Pending(at) > kSumStep && !summed.Sum(previous, counter)) return false;
  }
  if (at != end || !summed.Sum(end, counter)) return false;
  TWordsKey sum;
  counter.Finish(sum);
  return sum.WordsChecksum == key.WordsChecksum && sum.BoardWords == key.BoardWords;
}

template <typename T>
std::span<const std::uint8_t> BytesOf(const std::vector<T>& values) {
  return {reinterpret_cast<const std::uint8_t*>(values.data()), values.size() * sizeof(T)};
}

// Whether the image made from the file can stand for its checksum: the file has
// been neither written nor replaced since (its change time would have moved on).
bool StandsFor(const THeader& header, const TFileStamp& stamp) {
  return header.Text.Change != 0 && header.Text == stamp;
}

bool WriteImage(const std::filesystem::path& path, const TWordStore& store, const TFileStamp& stamp) {
  std::vector<std::uint64_t> sample;
  std::vector<std::uint32_t> offsets(static_cast<std::size_t>(store.Count));
  std::vector<std::uint8_t> entries;
  entries.reserve(store.TextSize);
  for (std::int32_t i = 0; i < store.Count; ++i) {
    const std::uint8_t* word = store.Word(i);
    if (entries.size() > std::numeric_limits<std::uint32_t>::max()) return false;
    offsets[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(entries.size());
    if (i % kSampleStep == 0) sample.push_back(SampleKey(word));
    entries.insert(entries.end(), word, word + std::strlen(reinterpret_cast<const char*>(word)) + 1);
  }
  const THeader header{store.Key, stamp, SealTime(), static_cast<std::uint32_t>(store.Count), entries.size()};
  const TParts parts{BytesOf(sample).data(), offsets.data(), entries.data(), entries.size(), header.Count};
  if (!SoundImage(parts, store.Key)) return false;
  return WriteFileAtomically(path, {HeaderBytes(header), BytesOf(sample), BytesOf(offsets), entries}, header.Sealed);
}

}  // namespace

std::filesystem::path WordImagePath(const std::filesystem::path& cacheBase) {
  std::filesystem::path path = cacheBase;
  path += ".kemwords";
  return path;
}

bool SaveWordImage(const std::filesystem::path& path, const TWordStore& store) {
  return WriteImage(path, store, store.Stamp);
}

void KeepWordImage(const TWordStore& store) {
  if (store.Image || store.LoadedDictionary.empty() || !store.Loaded) return;
  // A stamp taken too soon after the file's last change is made sure of now, once, so
  // that the starts to come need not read the file for its checksum.
  const TFileStamp stamp = store.Stamp.Change != 0 ? store.Stamp : SettledStamp(store.LoadedDictionary, store.Key);
  WriteImage(WordImagePath(store.CacheBase), store, stamp);  // a folder we may not write is no error
}

bool LoadWordImage(const std::filesystem::path& path, const TWordsKey& fileKey, const TFileStamp& stamp,
                   const TFileChecksum& fileChecksum, TWordStore& store) {
  const TCacheBytes file = ReadCacheFile(path, std::numeric_limits<std::size_t>::max() - 1);
  THeader header;
  TParts parts;
  if (!file.Bytes || !FindParts(file.Bytes.get(), file.Size, header, parts)) return false;
  // A mapped image was checked by its writer and is taken while its seal holds; a
  // copy is checked below.
  if (header.Key.FileSize != fileKey.FileSize || header.Key.FileTime != fileKey.FileTime ||
      (file.Mapped && file.ModifiedAt != header.Sealed)) {
    return false;
  }
  std::uint64_t checksum = header.Key.FileChecksum;
  if (!StandsFor(header, stamp) && (!fileChecksum(checksum) || checksum != header.Key.FileChecksum)) return false;
  if (!file.Mapped && !SoundImage(parts, header.Key)) return false;
  TWordStore loaded;
  loaded.Image = {file.Bytes, parts.Offsets, parts.Entries, parts.EntriesSize};
  loaded.Count = static_cast<std::int32_t>(parts.Count);
  loaded.TextSize = parts.EntriesSize;
  loaded.Sample.resize(SampleCount(parts.Count));
  std::memcpy(loaded.Sample.data(), parts.Sample, loaded.Sample.size() * sizeof(std::uint64_t));
  // A lookup's binary search of the sample needs it in order, whatever the file holds.
  if (!std::is_sorted(loaded.Sample.begin(), loaded.Sample.end())) return false;
  loaded.Key = header.Key;
  loaded.Stamp = stamp;
  store = std::move(loaded);
  return true;
}

}  // namespace kem
