#include "dictionary/word_image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "dictionary/words_key.h"
#include "dictionary/byte_fields.h"
#include "dictionary/read_file.h"
#include "dictionary/write_file.h"

namespace kem {
namespace {

constexpr std::array<char, 8> kMagic = {'K', 'E', 'M', 'W', 'O', 'R', 'D', '1'};
// Magic, file size, time and checksum, words checksum, board words, count, 0, words size.
constexpr std::size_t kHeaderSize = 8 + 5 * 8 + 4 + 4 + 8;
// The entries' bytes are checked and summed this many at a time.
constexpr std::size_t kSumStep = 4 << 20;

struct THeader {
  TWordsKey Key;
  std::uint32_t Count = 0;
  std::uint64_t WordsSize = 0;
};

THeader ReadHeader(const std::uint8_t* at) {
  THeader header;
  header.Key = {GetField<std::uint64_t>(at + 8), GetField<std::int64_t>(at + 16), GetField<std::uint64_t>(at + 24),
                GetField<std::uint64_t>(at + 32), GetField<std::uint64_t>(at + 40)};
  header.Count = GetField<std::uint32_t>(at + 48);
  header.WordsSize = GetField<std::uint64_t>(at + 56);
  return header;
}

// Memory of our own for `size` bytes, in huge pages where the system gives them: a
// fault for every small page would cost more than reading the file.
std::shared_ptr<std::uint8_t> Allocate(std::size_t size) {
  constexpr std::size_t kHugePage = 2 << 20;
  const std::size_t mapped = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* at = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) return nullptr;
  ::madvise(at, mapped, MADV_HUGEPAGE);  // only a hint
  return std::shared_ptr<std::uint8_t>(static_cast<std::uint8_t*>(at), [mapped](std::uint8_t* p) { ::munmap(p, mapped); });
}

// The whole file read into memory of our own; null when it cannot be read whole. A
// mapping of the file would not do: another program writing it would change the
// checked words under us, or cut them off (SIGBUS), even in a private mapping.
std::shared_ptr<const std::uint8_t> ReadFile(const std::filesystem::path& path, std::size_t& size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  std::shared_ptr<std::uint8_t> bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    size = static_cast<std::size_t>(info.st_size);
    bytes = Allocate(size);
    if (bytes && !ReadAt(fd, bytes.get(), size, 0)) bytes.reset();
  }
  ::close(fd);
  return bytes;
}

// The entries are read eight bytes at a time: the check runs at every start.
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

// Checks the entries (letter codes 1..32, each ended by a 0, in order, exactly
// `count` of them filling the block) and fills the store's array, sample and key.
bool ReadWords(const std::uint8_t* words, std::size_t size, std::uint32_t count,
               TWordStore& store) {
  if (size == 0 || words[size - 1] != 0 || count > size) return false;
  store.Words = std::make_unique_for_overwrite<const std::uint8_t*[]>(count);
  store.Sample.reserve(count / kSampleStep + 1);
  TWordsKeyCounter counter;
  TSummed summed(words);
  const std::uint8_t* previous = nullptr;
  const std::uint8_t* at = words;
  const std::uint8_t* const end = words + size;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (at == end) return false;
    const std::uint8_t* word = at;
    at = EntryEnd(at, end);
    const int order = previous == nullptr ? -1 : CompareEntries(previous, word, end);
    if (!counter.Count(order, static_cast<std::size_t>(at - word))) return false;
    ++at;
    if (i % kSampleStep == 0) store.Sample.push_back(SampleKey(word));
    store.Words[i] = word;
    previous = word;
    // The last word stays: the next one is compared with it.
    if (summed.Pending(at) > kSumStep && !summed.Sum(previous, counter)) return false;
  }
  if (at != end || !summed.Sum(end, counter)) return false;
  store.Count = static_cast<std::int32_t>(count);
  counter.Finish(store.Key);
  return true;
}

}  // namespace

std::filesystem::path WordImagePath(const std::filesystem::path& cacheBase) {
  std::filesystem::path path = cacheBase;
  path += ".kemwords";
  return path;
}

bool SaveWordImage(const std::filesystem::path& path, const TWordStore& store) {
  std::vector<std::uint8_t> words;
  words.reserve(store.TextSize);
  for (std::int32_t i = 0; i < store.Count; ++i) {
    const std::uint8_t* word = store.Words[i];
    words.insert(words.end(), word, word + std::strlen(reinterpret_cast<const char*>(word)) + 1);
  }
  std::vector<std::uint8_t> header(kMagic.begin(), kMagic.end());
  PutField(header, store.Key.FileSize);
  PutField(header, store.Key.FileTime);
  PutField(header, store.Key.FileChecksum);
  PutField(header, store.Key.WordsChecksum);
  PutField(header, store.Key.BoardWords);
  PutField(header, static_cast<std::uint32_t>(store.Count));
  PutField(header, std::uint32_t{0});
  PutField(header, static_cast<std::uint64_t>(words.size()));
  return WriteFileAtomically(path, {header, words});
}

void KeepWordImage(const TWordStore& store) {
  if (store.Image || store.LoadedDictionary.empty() || !store.Loaded) return;
  SaveWordImage(WordImagePath(store.CacheBase), store);  // a folder we may not write is no error
}

bool LoadWordImage(const std::filesystem::path& path, const TWordsKey& fileKey, TWordStore& store) {
  std::size_t size = 0;
  const std::shared_ptr<const std::uint8_t> image = ReadFile(path, size);
  if (!image || size <= kHeaderSize || std::memcmp(image.get(), kMagic.data(), kMagic.size()) != 0) return false;
  const THeader header = ReadHeader(image.get());
  if (header.Key.FileSize != fileKey.FileSize || header.Key.FileTime != fileKey.FileTime ||
      header.Key.FileChecksum != fileKey.FileChecksum || header.WordsSize != size - kHeaderSize ||
      header.Count > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    return false;
  }
  TWordStore loaded;
  if (!ReadWords(image.get() + kHeaderSize, size - kHeaderSize, header.Count, loaded)) return false;
  loaded.Key.FileSize = fileKey.FileSize;
  loaded.Key.FileTime = fileKey.FileTime;
  loaded.Key.FileChecksum = fileKey.FileChecksum;
  if (!(loaded.Key == header.Key)) return false;
  loaded.Image = image;
  loaded.TextSize = size - kHeaderSize;
  store = std::move(loaded);
  return true;
}

}  // namespace kem
