// Loading the dictionary file into the word store, and looking words up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <optional>
#include <random>
#include <set>

#include "dictionary/load_dictionary.h"
#include "dictionary_test_support.h"

// Array allocations can be made to fail, to reach the loader's error path the way a
// machine out of memory would.
namespace {
// Read by the replaced operator new[] below, which serves the whole test program, so a test raises
// it just around the one call it wants to fail. Plain new is not replaced, so strings and vectors
// that use the standard allocator keep working meanwhile.
bool gFailArrayNew = false;
}  // namespace

// Replacing the global operator has to happen outside every namespace. malloc(0) may return null,
// which would pass for running out of memory, so a request for zero bytes asks for one.
void* operator new[](std::size_t size) {
  if (gFailArrayNew) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Memory from malloc has to go back through free, and the compiler may pick either the plain or
// the sized form, so both are replaced.
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace kem::test {
namespace {

// The messages are Windows-1250 bytes, as the dictionary files are: \xB3 is ł, \xB9 is ą. A
// literal is split where the next letter is also a hex digit, since the escape would swallow it.
const std::string kLoading = "blue: Wczytywanie s\xB3ownika...";
const std::string kLoaded = "blue: Wczytano s\xB3ownik";
const std::string kEmpty = "blue: S\xB3ownik jest pusty";
const std::string kCannotOpen = "blue: Nie mo\xBFna otworzy\xE6 pliku s\xB3ownika";
// The order counts: each status line is followed by a repaint, and the closing refresh comes on
// success alone.
const std::vector<std::string> kSuccessEvents = {kLoading, "repaint", kLoaded, "repaint", "refresh"};

class DictionaryTest : public ::testing::Test {
 protected:
  // Loads `bytes` as a dictionary file into store_.
  bool Load(std::string_view bytes) {
    // Every call overwrites the same file, and path_ is kept so that tests can compare it with the
    // store's LoadedDictionary.
    path_ = folder_.Write("slowa.txt", bytes);
    return LoadDictionary(path_, store_, host_);
  }

  TTempFolder folder_;
  std::string path_;
  TWordStore store_;
  TRecordingHost host_;
};

TEST_F(DictionaryTest, LineFormats) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> words;  // in store order
  };
  // One bad byte costs the whole line, even behind a carriage return: "ab\rcd" gives "ab", but
  // "ab\r1" gives nothing. The byte-order mark therefore takes the first word with it. The
  // zero-byte case passes its length, 10, because a string built from the bare literal would end
  // at the zero.
  const Case cases[] = {
      {"LF lines, unsorted", "ma\nala\nkota\n", {"ala", "kota", "ma"}},
      {"CR LF lines", "ala\r\nkot\r\n", {"ala", "kot"}},
      {"letters after a CR are cut off", "ab\rcd\n", {"ab"}},
      {"a digit after a CR drops the line", "ab\r1\nkot\n", {"kot"}},
      {"trailing space", "kot \npies\n", {"pies"}},
      {"hyphen, digit, tab, apostrophe", "a-b\nk2\nk\tot\nrock'n\npies\n", {"pies"}},
      {"q, v and x in either case", "quiz\nVAT\nxero\nQ\npies\n", {"pies"}},
      {"byte-order mark", "\xEF\xBB\xBF" "ala\npies\n", {"pies"}},
      {"a zero byte", std::string("ko\0t\npies\n", 10), {"pies"}},
      {"last line without break", "ala\nkot", {"ala"}},
      {"last line without break holding a non-letter", "ala\nk-t", {"ala"}},
      {"an empty line and one of carriage returns", "\n\r\r\nab\n", {"", "", "ab"}},
      {"case folding", "KOT\nkot\nKoT\n", {"kot", "kot", "kot"}},
      {"Polish capitals", "\xA5\n\xB9\n\x8C" "CIANA\n", {"\xB9", "\xB9", "\x9C" "ciana"}},
      {"alphabet order", "\xBF" "aba\nb\n\xB9\na\n", {"a", "\xB9", "b", "\xBF" "aba"}},
  };
  for (const Case& c : cases) {
    // The host and the store live through all the cases: events would pile up without this, while
    // the store is left filled so that each load has to replace the words before it.
    host_.Events.clear();
    EXPECT_TRUE(Load(c.file)) << c.name;
    EXPECT_EQ(StoreWords(store_), c.words) << c.name;
    EXPECT_EQ(host_.Events, kSuccessEvents) << c.name;
    EXPECT_TRUE(store_.Loaded) << c.name;
    EXPECT_EQ(store_.LoadedDictionary, path_) << c.name;
  }
}

TEST_F(DictionaryTest, AFileInOrderKeepsItsLineOrder) {
  const std::string file = "a\n\xB9\n\xB9\nb\nba\nbb\n";  // a ą ą b ba bb
  ASSERT_TRUE(Load(file));
  ASSERT_EQ(store_.Count, 6);
  // Offsets of the line starts in the file: "a" and its line feed fill 0 and 1, so the first ą is
  // at 2, and "ba" at 8 puts "bb" at 11. Comparing pointers tells the two equal ą entries apart,
  // which comparing text could not.
  const std::size_t lineStarts[] = {0, 2, 4, 6, 8, 11};
  for (std::int32_t i = 0; i < store_.Count; ++i) {
    EXPECT_EQ(store_.Words[i], store_.Text.get() + lineStarts[i]) << i;
  }
}

TEST_F(DictionaryTest, EmptyAndMissingFilesFailAndLeaveTheStoreEmpty) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file at the path
    std::string line;
  };
  const Case cases[] = {
      {"empty file", "", kEmpty},
      {"one word without a line break", "kot", kEmpty},
      {"missing file", std::nullopt, kCannotOpen},
  };
  for (const Case& c : cases) {
    // Fills the store first, so that the checks below show the failed load clearing an earlier
    // dictionary.
    ASSERT_TRUE(Load("stary\n"));
    host_.Events.clear();
    if (c.file) {
      EXPECT_FALSE(Load(*c.file)) << c.name;
    } else {
      EXPECT_FALSE(LoadDictionary((folder_.Path() / "brak.txt").string(), store_, host_)) << c.name;
    }
    // No refresh follows a failure.
    const std::vector<std::string> events = {kLoading, "repaint", c.line, "repaint"};
    EXPECT_EQ(host_.Events, events) << c.name;
    EXPECT_EQ(store_.Count, 0) << c.name;
    EXPECT_FALSE(store_.Loaded) << c.name;
    EXPECT_EQ(store_.Words, nullptr) << c.name;
    EXPECT_EQ(store_.Text, nullptr) << c.name;
    EXPECT_TRUE(store_.LoadedDictionary.empty()) << c.name;
  }
}

TEST_F(DictionaryTest, AFolderIsNoDictionaryFile) {
  EXPECT_FALSE(LoadDictionary(folder_.Path().string(), store_, host_));
  const std::vector<std::string> events = {kLoading, "repaint", kCannotOpen, "repaint"};
  EXPECT_EQ(host_.Events, events);
}

TEST_F(DictionaryTest, AFileOfDroppedLinesLoadsWithZeroWords) {
  // Each line has a byte outside the alphabet: a digit, a q, a space. Unlike a file without any
  // line feed, this one counts as loaded.
  ASSERT_TRUE(Load("1\nq\nala ma\n"));
  EXPECT_EQ(store_.Count, 0);
  EXPECT_TRUE(store_.Loaded);
  EXPECT_EQ(host_.Events, kSuccessEvents);
  EXPECT_FALSE(FindWord(store_, Query("ala").data()));
  EXPECT_FALSE(FindWord(store_, Query("").data()));
}

TEST_F(DictionaryTest, RunningOutOfMemoryIsReportedAndLeavesTheStoreEmpty) {
  ASSERT_TRUE(Load("stary\n"));
  host_.Events.clear();
  // Written before the flag goes up, and not through Load, so that only the loader itself runs
  // with failing array allocations.
  path_ = folder_.Write("nowy.txt", "nowy\n");
  gFailArrayNew = true;
  const bool loaded = LoadDictionary(path_, store_, host_);
  gFailArrayNew = false;
  EXPECT_FALSE(loaded);
  // Running out of memory adds a message box after the status line and its repaint.
  const std::vector<std::string> events = {
      kLoading, "repaint", "blue: B\xB3\xB9" "d przy wczytywaniu s\xB3ownika", "repaint",
      "box: Za ma\xB3o pami\xEA" "ci"};
  EXPECT_EQ(host_.Events, events);
  EXPECT_EQ(store_.Count, 0);
  EXPECT_FALSE(store_.Loaded);
  EXPECT_TRUE(store_.LoadedDictionary.empty());
}

TEST_F(DictionaryTest, FindWordAnswersForEveryCaseOfAWord) {
  ASSERT_TRUE(Load("kot\nKOT\nKot\npies\n"));
  EXPECT_TRUE(FindWord(store_, Query("kot").data()));
  EXPECT_TRUE(FindWord(store_, Query("KOT").data()));
  // A beginning of a stored word and a longer word that starts with one are both misses: only
  // whole words match.
  EXPECT_FALSE(FindWord(store_, Query("ko").data()));
  EXPECT_FALSE(FindWord(store_, Query("koty").data()));
}

TEST_F(DictionaryTest, FifteenLettersAreFoundSixteenNever) {
  const std::string fifteen = "konstantynopola";    // 15 letters
  const std::string sixteen = "niekonstytucyjna";   // 16 letters
  ASSERT_TRUE(Load(fifteen + "\n" + sixteen + "\n"));
  // Both words are stored, so the limit of 15 lies in the query and not in the loader.
  EXPECT_EQ(store_.Count, 2);
  EXPECT_TRUE(FindWord(store_, Query(fifteen).data()));
  EXPECT_FALSE(FindWord(store_, Query(sixteen).data()));  // the query holds its first 15
}

// FindWord against a set on a store of a few thousand random words, big enough for
// every level of the sort.
TEST_F(DictionaryTest, FindWordAgreesWithASetOnRandomWords) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> letter(1, kLetterCount);
  std::uniform_int_distribution<int> length(1, 6);
  const auto randomWord = [&] {
    std::string word(static_cast<std::size_t>(length(random)), ' ');
    for (char& c : word) c = LetterChar(static_cast<std::uint8_t>(letter(random)));
    return word;
  };
  std::set<std::string> words;
  std::string file;
  for (int i = 0; i < 5000; ++i) {
    const std::string word = randomWord();
    // The set merges repeated words but the file keeps them, hence the count of exactly 5000
    // below.
    words.insert(word);
    file += word + "\n";
  }
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(store_.Count, 5000);
  EXPECT_TRUE(IsSorted(store_));
  for (const std::string& word : words) EXPECT_TRUE(FindWord(store_, Query(word).data())) << word;
  for (int i = 0; i < 5000; ++i) {
    // New words from the same generator, some stored and some not, so the set decides the expected
    // answer.
    const std::string word = randomWord();
    EXPECT_EQ(FindWord(store_, Query(word).data()), words.count(word) == 1) << word;
  }
}

// Thousands of words that share their first eight letters (and the prefixes of those
// letters) defeat the cached sample of first letters: lookups must still find each.
TEST_F(DictionaryTest, FindWordCopesWithLongSharedBeginnings) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> letter(1, kLetterCount);
  // At most 7 letters after the 8 of "nieprzem" make 15, the longest word a query can hold.
  std::uniform_int_distribution<int> length(0, 7);
  std::set<std::string> words = {"nie", "niep", "nieprze", "nieprzem"};
  for (int i = 0; i < 3000; ++i) {
    std::string word = i % 3 == 0 ? "a" : "nieprzem";
    for (int n = length(random); n > 0; --n) word += LetterChar(static_cast<std::uint8_t>(letter(random)));
    words.insert(word);
  }
  std::string file;
  // The set hands out words in byte order, where ą comes after z, so the loader still has sorting
  // to do.
  for (const std::string& word : words) file += word + "\n";
  ASSERT_TRUE(Load(file));
  for (const std::string& word : words) EXPECT_TRUE(FindWord(store_, Query(word).data())) << word;
  // Unstored beginnings, long endings, and a lone ż that sorts behind every stored word, since
  // those start with a or n. A random word could equal one of these, so the set is asked here too.
  for (const char* absent : {"ni", "niepr", "nieprzem\xB9\xB9", "nieprzema\xBF\xBF\xBF\xBF\xBF\xBF\xBF", "\xBF"}) {
    EXPECT_EQ(FindWord(store_, Query(absent).data()), words.count(absent) == 1) << absent;
  }
}

TEST_F(DictionaryTest, FreeDictionaryEmptiesTheStore) {
  ASSERT_TRUE(Load("kot\n"));
  FreeDictionary(store_);
  EXPECT_EQ(store_.Count, 0);
  EXPECT_FALSE(store_.Loaded);
  EXPECT_TRUE(store_.LoadedDictionary.empty());
  EXPECT_FALSE(FindWord(store_, Query("kot").data()));
  FreeDictionary(store_);  // an empty store stays empty
  EXPECT_EQ(store_.Text, nullptr);
}

}  // namespace
}  // namespace kem::test
