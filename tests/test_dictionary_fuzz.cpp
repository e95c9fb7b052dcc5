// The dictionary loader on random and mutated files: it never crashes or leaks (the
// sanitizer build checks), and every load agrees with a plain reading of the format.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include "dictionary/load_dictionary.h"
#include "dictionary_test_support.h"

namespace kem::test {
namespace {

using TEntry = std::basic_string<std::uint8_t>;

// The format read the simple way: every line ended by a line feed whose bytes, carriage
// returns aside, are all letters gives the letter codes before its first carriage
// return. nullopt when the file holds no line feed.
std::optional<std::vector<TEntry>> ExpectedEntries(std::string_view file) {
  if (file.find('\n') == std::string_view::npos) return std::nullopt;
  std::vector<TEntry> entries;
  for (std::size_t start = 0, end; (end = file.find('\n', start)) != std::string_view::npos;
       start = end + 1) {
    const std::string_view line = file.substr(start, end - start);
    const bool letters = std::all_of(line.begin(), line.end(), [](char c) {
      return c == '\r' || LetterCode(static_cast<unsigned char>(c)) != 0;
    });
    if (!letters) continue;
    TEntry entry;
    for (char c : line.substr(0, line.find('\r'))) entry += LetterCode(static_cast<unsigned char>(c));
    entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

class TFileMaker {
 public:
  explicit TFileMaker(std::uint32_t seed) : random_(seed) {}

  // Bytes of any value, but letters, carriage returns and line feeds often enough
  // that many lines survive.
  std::string RandomBytes() {
    std::string file(Below(300), ' ');
    for (char& c : file) {
      const std::size_t kind = Below(10);
      if (kind < 6) c = Letter();
      else if (kind == 6) c = '\n';
      else if (kind == 7) c = '\r';
      else c = static_cast<char>(Below(256));
    }
    return file;
  }

  // A word list, sometimes with long shared beginnings, then damaged in a few places.
  std::string MutatedList() {
    const std::string prefix = Below(3) == 0 ? Word(17 + Below(10)) : "";
    std::string file;
    for (std::size_t n = Below(400); n > 0; --n) file += prefix + Word(Below(12)) + (Below(8) ? "\n" : "\r\n");
    for (std::size_t n = Below(6); n > 0 && !file.empty(); --n) {
      const std::size_t at = Below(file.size());
      switch (Below(3)) {
        case 0: file[at] = static_cast<char>(Below(256)); break;
        case 1: file.erase(at, Below(20)); break;
        default: file.insert(at, file.substr(Below(file.size()), Below(40)));
      }
    }
    return file;
  }

 private:
  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  // Lower or upper case letter of the alphabet.
  char Letter() {
    const auto code = static_cast<std::uint8_t>(1 + Below(kLetterCount));
    return Below(4) == 0 ? LetterUpperChar(code) : LetterChar(code);
  }
  std::string Word(std::size_t length) {
    std::string word(length, ' ');
    for (char& c : word) c = Letter();
    return word;
  }

  std::mt19937 random_;
};

void CheckLoad(const std::string& file, bool loaded, const TWordStore& store) {
  const std::optional<std::vector<TEntry>> expected = ExpectedEntries(file);
  ASSERT_EQ(loaded, expected.has_value());
  if (!loaded) {
    EXPECT_EQ(store.Count, 0);
    EXPECT_FALSE(store.Loaded);
    return;
  }
  ASSERT_TRUE(IsSorted(store));
  ASSERT_EQ(store.Count, static_cast<std::int32_t>(expected->size()));
  for (std::int32_t i = 0; i < store.Count; ++i) {
    ASSERT_EQ(TEntry(store.Word(i)), (*expected)[static_cast<std::size_t>(i)]) << i;
    if (TEntry(store.Word(i)).size() <= 15) {
      std::array<std::uint8_t, 16> query{};
      std::copy_n(store.Word(i), TEntry(store.Word(i)).size(), query.begin());
      ASSERT_TRUE(FindWord(store, query.data())) << i;
    }
  }
}

TEST(DictionaryFuzz, RandomAndMutatedFilesLoadAsTheFormatSays) {
  TTempFolder folder;
  TRecordingHost host;
  TWordStore store;
  TFileMaker maker(1250);
  for (int round = 0; round < 1500; ++round) {
    const std::string file = round % 2 == 0 ? maker.RandomBytes() : maker.MutatedList();
    const std::string path = folder.Write("fuzz.txt", file);
    const bool loaded = LoadDictionary(path, store, host);
    ASSERT_NO_FATAL_FAILURE(CheckLoad(file, loaded, store)) << "round " << round;
  }
}

}  // namespace
}  // namespace kem::test
