#include "dictionary/load_dictionary.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "dictionary/checksum.h"
#include "dictionary/file_stamp.h"
#include "dictionary/read_file.h"
#include "dictionary/word_image.h"
#include "dictionary/word_sort.h"
#include "dictionary/words_key.h"
#include "text/alphabet.h"
#include "text/cp1250.h"

namespace kem {
namespace {

// Windows-1250 texts.
constexpr char kLoading[] = "Wczytywanie s\xB3ownika...";
constexpr char kCannotOpen[] = "Nie mo\xBFna otworzy\xE6 pliku s\xB3ownika";
constexpr char kEmpty[] = "S\xB3ownik jest pusty";
constexpr char kFailed[] = "B\xB3\xB9" "d przy wczytywaniu s\xB3ownika";
constexpr char kLoaded[] = "Wczytano s\xB3ownik";
constexpr char kOutOfMemory[] = "Za ma\xB3o pami\xEA" "ci";
constexpr char kReadError[] = "B\xB3\xB9" "d odczytu pliku s\xB3ownika";
constexpr char kTooLarge[] = "Plik s\xB3ownika jest za du\xBFy";

// An error whose message is already Windows-1250 text for the user.
class TLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Logs one blue line and repaints at once.
void Report(TDictionaryHost& host, std::string_view text) {
  host.Log().AddMessage(text, MessageColor::Blue);
  host.RepaintMenu();
}

// The dictionary file, open for reading.
class TOpenFile {
 public:
  explicit TOpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~TOpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;

  // False when the path is no readable file; else its size, time and stamp.
  bool Examine(TWordsKey& key, TFileStamp& stamp) const { return ExamineFile(fd_, key, stamp); }
  bool Checksum(std::uint64_t size, std::uint64_t& checksum) const { return FileChecksum(fd_, size, checksum); }

  // Reads `size` bytes from `offset`; false when the file gives fewer.
  bool Read(std::uint8_t* into, std::size_t size, std::uint64_t offset) const {
    return ReadAt(fd_, into, size, offset);
  }

 private:
  const int fd_;
};

// The words from the image beside the file, when it was made from the file as it is
// (its size, time and stamp in the store).
bool LoadFromImage(const TOpenFile& file, const std::string& cacheBase, TWordStore& store) {
  const TWordsKey key = store.Key;
  const TFileStamp stamp = store.Stamp;
  return LoadWordImage(
      WordImagePath(cacheBase), key, stamp,
      [&](std::uint64_t& checksum) { return file.Checksum(key.FileSize, checksum); }, store);
}

// Reads the whole file with one read into a buffer of exactly its size.
void ReadWholeFile(const TOpenFile& file, TWordStore& store) {
  if (store.Key.FileSize > std::numeric_limits<std::size_t>::max()) throw std::bad_alloc();
  const auto size = static_cast<std::size_t>(store.Key.FileSize);
  store.Text = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  store.TextSize = size;
  if (!file.Read(store.Text.get(), size, 0)) throw TLoadError(kReadError);
  TByteChecksum bytes;
  bytes.Add(store.Text.get(), size);
  store.Key.FileChecksum = bytes.Value();
}

// Converts one line in place: letters to letter codes, carriage returns and the line
// feed to 0. Returns false when a byte without a letter code drops the line; the rest
// of a dropped line is left as it was. `lineFeed` gets the line's line feed.
bool ConvertLine(std::uint8_t* line, std::uint8_t* end, std::uint8_t*& lineFeed) {
  for (std::uint8_t* p = line;; ++p) {
    if (*p == '\n') {
      *p = 0;
      lineFeed = p;
      return true;
    }
    if (*p == '\r') {
      *p = 0;
      continue;
    }
    const std::uint8_t code = LetterCode(*p);
    if (code == 0) {
      lineFeed = static_cast<std::uint8_t*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      return false;
    }
    *p = code;
  }
}

// Turns every line that ends in a line feed into an entry; text after the last line
// feed is never a word.
void ConvertLines(TWordStore& store, std::size_t lineFeeds) {
  std::uint8_t* const text = store.Text.get();
  std::uint8_t* end = text + store.TextSize;
  while (end[-1] != '\n') --end;
  store.Words = std::make_unique_for_overwrite<const std::uint8_t*[]>(lineFeeds);
  std::int32_t count = 0;
  for (std::uint8_t* line = text; line != end;) {
    std::uint8_t* lineFeed = nullptr;
    if (ConvertLine(line, end, lineFeed)) store.Words[count++] = line;
    line = lineFeed + 1;
  }
  store.Count = count;
}

bool InOrder(const TWordStore& store) {
  for (std::int32_t i = 1; i < store.Count; ++i) {
    if (CompareWords(store.Words[i - 1], store.Words[i]) > 0) return false;
  }
  return true;
}

// The file's words as the text gives them.
bool LoadFromText(const TOpenFile& file, TWordStore& loaded, TDictionaryHost& host) {
  ReadWholeFile(file, loaded);
  const std::uint8_t* text = loaded.Text.get();
  const auto lineFeeds = static_cast<std::size_t>(std::count(text, text + loaded.TextSize, '\n'));
  if (lineFeeds == 0) {
    Report(host, kEmpty);
    return false;
  }
  if (lineFeeds > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw TLoadError(kTooLarge);
  }
  ConvertLines(loaded, lineFeeds);
  if (!InOrder(loaded)) SortWords(loaded.Words.get(), static_cast<std::size_t>(loaded.Count));
  IndexWords(loaded);
  CountWordsKey(loaded);
  return true;
}

// The load itself, into `store` only when it succeeds; reports its own expected
// failures and returns false for them. A sound word image of the file gives the same
// words as its text, without reading and converting the text.
bool Load(const std::string& path, const std::string& cacheBase, TWordStore& store, TDictionaryHost& host) {
  const TOpenFile file(path);
  TWordStore loaded;
  if (!file.Examine(loaded.Key, loaded.Stamp)) {
    Report(host, kCannotOpen);
    return false;
  }
  if (!LoadFromImage(file, cacheBase, loaded) && !LoadFromText(file, loaded, host)) return false;
  loaded.Loaded = true;
  loaded.LoadedDictionary = path;
  loaded.CacheBase = cacheBase;
  store = std::move(loaded);
  return true;
}

// The message box text of an error raised while loading.
std::string ErrorText(const std::exception& error) {
  if (dynamic_cast<const TLoadError*>(&error)) return error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error)) return kOutOfMemory;
  return Utf8ToCp1250(error.what());
}

}  // namespace

bool LoadDictionary(const std::string& path, TWordStore& store, TDictionaryHost& host,
                    const std::string& cacheBase) {
  Report(host, kLoading);
  FreeDictionary(store);
  try {
    if (!Load(path, cacheBase.empty() ? path : cacheBase, store, host)) return false;
  } catch (const std::exception& error) {
    // The store is still empty: Load fills it only on success.
    Report(host, kFailed);
    host.ShowMessage(ErrorText(error));
    return false;
  }
  Report(host, kLoaded);
  host.RefreshMenu();
  return true;
}

}  // namespace kem
