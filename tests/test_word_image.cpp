// The word image beside a dictionary file: a start that finds a sound image made from
// the file as it is loads the same words with the same log lines; any image that
// does not fit is passed over and the text read as always.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictionary/checksum.h"
#include "dictionary/load_dictionary.h"
#include "dictionary/word_graph_cache.h"
#include "dictionary/word_image.h"
#include "tests/dictionary_test_support.h"
#include "tests/word_list_store.h"

namespace kem {
namespace {

// Unsorted, with doubles, an empty line, a dropped line, a long entry, CR LF ends, and
// words that begin others, short and past eight letters.
const std::string kText =
    "kot\r\nlis\nKOT\n\nme-ta\nab\xB3" "abcdefghijklmnopr\n\xBF\xF3\xB3w\nala\nkota\nabcdefghij\n"
    "abcdefgh\nabcdefghijk\nabcdefghi\nabcdefghijk\nabcdefgg\n";

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class WordImage : public ::testing::Test {
 protected:
  void SetUp() override { path_ = folder_.Write("words.txt", kText); }

  // Loads the file; the caller asks whether it came from the image.
  TWordStore Load(const std::string& cacheBase = {}) {
    TWordStore store;
    host_.Events.clear();
    EXPECT_TRUE(LoadDictionary(path_, store, host_, cacheBase));
    return store;
  }

  test::TTempFolder folder_;
  test::TRecordingHost host_;
  std::string path_;
};

TEST_F(WordImage, GivesTheWordsAndLogLinesOfTheText) {
  const TWordStore text = Load();
  const std::vector<std::string> events = host_.Events;
  EXPECT_FALSE(text.Image);
  ASSERT_TRUE(WordGraphFor(text));  // leaves the image, then the graph
  ASSERT_TRUE(std::filesystem::exists(WordImagePath(path_)));

  const TWordStore image = Load();
  ASSERT_TRUE(image.Image);
  EXPECT_EQ(host_.Events, events);
  EXPECT_EQ(test::StoreWords(image), test::StoreWords(text));
  EXPECT_EQ(image.Sample, text.Sample);
  EXPECT_EQ(image.Key, text.Key);
  EXPECT_EQ(image.LoadedDictionary, path_);
  for (const char* word : {"kot", "ala", "\xBF\xF3\xB3w", ""}) {
    EXPECT_EQ(FindWord(image, test::Query(word).data()), FindWord(text, test::Query(word).data())) << word;
  }
  GraphOrigin origin = GraphOrigin::Built;
  ASSERT_TRUE(WordGraphFor(image, &origin));
  EXPECT_EQ(origin, GraphOrigin::Cache);
}

// The caches go where the caller says, e.g. a cache folder when the dictionary's own
// folder cannot be written.
TEST_F(WordImage, LivesAtTheCacheBaseGiven) {
  const std::string base = (folder_.Path() / "cache" ).string();
  const TWordStore text = Load(base);
  ASSERT_TRUE(WordGraphFor(text));
  EXPECT_TRUE(std::filesystem::exists(WordImagePath(base)));
  EXPECT_TRUE(std::filesystem::exists(GraphCachePath(base)));
  EXPECT_FALSE(std::filesystem::exists(WordImagePath(path_)));
  EXPECT_TRUE(Load(base).Image);
  EXPECT_FALSE(Load().Image);
}

// A changed file (even of the same size and time), and every damage to the image,
// leave the image unused: the words are the text's.
TEST_F(WordImage, ImageThatDoesNotFitIsPassedOver) {
  const std::vector<std::string> expected = test::StoreWords(Load());
  KeepWordImage(Load());
  const std::string good = ReadAll(WordImagePath(path_));
  std::vector<std::string> damaged;
  for (std::size_t at : {0ul, 8ul, 16ul, 24ul, 32ul, 40ul, 48ul, 56ul, 64ul, good.size() - 2, good.size() - 1}) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x21);
    damaged.push_back(bytes);
  }
  damaged.push_back(good.substr(0, good.size() - 1));
  damaged.push_back(good + '\0');
  damaged.push_back(good.substr(0, 30));
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    folder_.Write("words.txt.kemwords", damaged[i]);
    const TWordStore store = Load();
    EXPECT_FALSE(store.Image) << i;
    EXPECT_EQ(test::StoreWords(store), expected) << i;
  }

  folder_.Write("words.txt.kemwords", good);
  const auto time = std::filesystem::last_write_time(path_);
  std::string changed = kText;
  changed[0] = 'p';  // "pot"
  folder_.Write("words.txt", changed);
  std::filesystem::last_write_time(path_, time);
  const TWordStore store = Load();
  EXPECT_FALSE(store.Image);
  EXPECT_NE(test::StoreWords(store), expected);
}

// Another program writing the image while its words are in use (over it in place,
// or cutting it short) changes nothing loaded from it: the store keeps what was
// checked, and reading it never faults.
TEST_F(WordImage, WordsStayAsCheckedWhenTheImageIsWrittenOver) {
  KeepWordImage(Load());
  const TWordStore image = Load();
  ASSERT_TRUE(image.Image);
  const std::vector<std::string> expected = test::StoreWords(image);
  std::string other = ReadAll(WordImagePath(path_));
  for (std::size_t at = 64; at < other.size(); ++at) {  // every letter past the header
    if (other[at] != 0) other[at] = static_cast<char>(other[at] % 32 + 1);
  }
  std::fstream(WordImagePath(path_), std::ios::in | std::ios::out | std::ios::binary) << other;
  EXPECT_EQ(test::StoreWords(image), expected);
  std::filesystem::resize_file(WordImagePath(path_), 0);
  EXPECT_EQ(test::StoreWords(image), expected);
  EXPECT_TRUE(FindWord(image, test::Query("kot").data()));
}

// An image whose checksums fit but whose words are out of order or hold a byte that
// is no letter code (a forgery, not damage) is refused as well; the same forgery of
// sound words is taken, which shows that the checksums did fit.
TEST_F(WordImage, UnsoundWordsAreRefusedWhateverTheChecksums) {
  const TWordStore text = Load();
  const struct {
    std::vector<std::string> words;
    bool taken;
  } cases[] = {{{"lis", "kot"}, false}, {{"kot", "l\x7Fs"}, false}, {{"kot", "lis"}, true}};
  for (const auto& [words, taken] : cases) {
    TWordStore forged = test::MakeWordStore({"kot", "lis"});
    for (std::size_t i = 0; i < words.size(); ++i) {
      std::uint8_t* entry = const_cast<std::uint8_t*>(forged.Words[i]);
      for (std::size_t j = 0; j < words[i].size(); ++j) {
        entry[j] = words[i][j] == '\x7F' ? 99 : LetterCode(static_cast<unsigned char>(words[i][j]));
      }
    }
    forged.Key = text.Key;
    TByteChecksum checksum;
    for (std::int32_t i = 0; i < forged.Count; ++i) checksum.Add(forged.Words[i], 4);  // each entry with its 0
    forged.Key.WordsChecksum = checksum.Value();
    forged.Key.BoardWords = 2;
    ASSERT_TRUE(SaveWordImage(WordImagePath(path_), forged));
    TWordStore store;
    EXPECT_EQ(LoadWordImage(WordImagePath(path_), text.Key, store), taken) << words[1];
  }
}

}  // namespace
}  // namespace kem
