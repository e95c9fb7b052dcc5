#include "dictionary/load_dictionary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "dictionary/word_sort.h"
#include "rules/alphabet.h"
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

struct TFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Logs one blue line and repaints at once.
void Report(TDictionaryHost& host, std::string_view text) {
  host.Log().AddMessage(text, MessageColor::Blue);
  host.RepaintMenu();
}

// Reads the whole file with one read into a buffer of exactly its size; false when
// the path is no readable file.
bool ReadWholeFile(const std::string& path, TWordStore& store) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return false;
  const std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  if (size > std::numeric_limits<std::size_t>::max()) throw std::bad_alloc();
  store.Text = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  store.TextSize = size;
  if (std::fread(store.Text.get(), 1, size, file.get()) != size) throw TLoadError(kReadError);
  return true;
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

// The load itself, into `store` only when it succeeds; reports its own expected
// failures and returns false for them.
bool Load(const std::string& path, TWordStore& store, TDictionaryHost& host) {
  TWordStore loaded;
  if (!ReadWholeFile(path, loaded)) {
    Report(host, kCannotOpen);
    return false;
  }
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
  loaded.Loaded = true;
  loaded.LoadedDictionary = path;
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

bool LoadDictionary(const std::string& path, TWordStore& store, TDictionaryHost& host) {
  Report(host, kLoading);
  FreeDictionary(store);
  try {
    if (!Load(path, store, host)) return false;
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
