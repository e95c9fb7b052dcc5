// The word image beside a dictionary file: a start that finds a sound image made from
// the file as it is loads the same words with the same log lines; any image that
// does not fit is passed over and the text read as always.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "dictionary/checksum.h"
#include "dictionary/file_stamp.h"
#include "dictionary/load_dictionary.h"
#include "dictionary/word_graph.h"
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

// Writes `bytes` over the start of the file in place, as another program could, and
// gives it back the modification time it had (a forgery of the seal) when asked.
void WriteInPlace(const std::filesystem::path& path, std::string_view bytes, bool keepTime) {
  const auto time = std::filesystem::last_write_time(path);
  std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << bytes;
  std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  if (keepTime) std::filesystem::last_write_time(path, time);
}

// The image is mapped: a new image written while its words are in use takes the
// file's place by a rename and leaves them as they were; the caches are left
// read-only, so that a program of the user cannot write them over in place by
// mistake.
TEST_F(WordImage, NewImageLeavesTheWordsInUseAsTheyWere) {
  KeepWordImage(Load());
  const TWordStore image = Load();
  ASSERT_TRUE(image.Image);
  const std::vector<std::string> expected = test::StoreWords(image);
  const auto perms = std::filesystem::status(WordImagePath(path_)).permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);

  TWordStore other;
  ASSERT_TRUE(LoadDictionary(folder_.Write("other.txt", "pies\nkot\n"), other, host_));
  ASSERT_TRUE(SaveWordImage(WordImagePath(path_), other));
  EXPECT_EQ(test::StoreWords(image), expected);
  EXPECT_TRUE(FindWord(image, test::Query("kot").data()));
}

// A cache written over after it was checked, by another program in place: the next
// start notices that its seal is gone and reads the text, or builds the graph, anew.
TEST_F(WordImage, CacheWrittenOverAfterItWasCheckedIsNoticed) {
  const std::vector<std::string> expected = test::StoreWords(Load());
  ASSERT_TRUE(WordGraphFor(Load()));
  const TWordStore image = Load();
  ASSERT_TRUE(image.Image);
  GraphOrigin origin = GraphOrigin::Built;
  ASSERT_TRUE(WordGraphFor(image, &origin));
  ASSERT_EQ(origin, GraphOrigin::Cache);

  for (const std::filesystem::path& cache : {WordImagePath(path_), GraphCachePath(path_)}) {
    const std::string bytes = ReadAll(cache);
    WriteInPlace(cache, bytes, false);  // the same bytes even: any write breaks the seal
  }
  const TWordStore again = Load();
  EXPECT_FALSE(again.Image);
  EXPECT_EQ(test::StoreWords(again), expected);
  ASSERT_TRUE(WordGraphFor(again, &origin));
  EXPECT_EQ(origin, GraphOrigin::Built);
}

// An image of arbitrary bytes under a forged seal is taken as mapped, but every
// lookup stays within it (the sanitizer build checks): the answers may be wrong,
// the program never faults. The same file, were others able to write it, is read
// and checked in full, and refused.
TEST_F(WordImage, ForgedImageGivesWrongAnswersAtWorst) {
  const TWordStore text = Load();
  KeepWordImage(text);
  const std::string good = ReadAll(WordImagePath(path_));
  std::string forged = good;
  std::mt19937 random(30);
  // Offsets and entries: past the header and the sample, one key for a short list.
  for (std::size_t at = 96; at < forged.size(); ++at) forged[at] = static_cast<char>(random() % 4 == 0 ? 0 : random());
  WriteInPlace(WordImagePath(path_), forged, true);
  const TWordStore image = Load();
  ASSERT_TRUE(image.Image) << "the forged seal must hold";
  for (std::int32_t i = 0; i < image.Count; ++i) {
    std::array<std::uint8_t, 16> query{};
    for (const std::uint8_t* entry = image.Word(i); *entry != 0 && entry - image.Word(i) < 15; ++entry) {
      query[static_cast<std::size_t>(entry - image.Word(i))] = *entry;
    }
    FindWord(image, query.data());
  }
  for (const char* word : {"kot", "ala", "zzzzzzzzzzzzzzz", ""}) FindWord(image, test::Query(word).data());
  BuildWordGraph(image);

  using std::filesystem::perms;
  for (const perms others : {perms::group_write, perms::others_write}) {
    std::filesystem::permissions(WordImagePath(path_), others, std::filesystem::perm_options::add);
    EXPECT_FALSE(Load().Image);
    WriteInPlace(WordImagePath(path_), good, true);
    const TWordStore copy = Load();
    EXPECT_TRUE(copy.Image) << "a sound copy is taken";
    EXPECT_EQ(test::StoreWords(copy), test::StoreWords(text));
    WriteInPlace(WordImagePath(path_), forged, true);
    std::filesystem::permissions(WordImagePath(path_), others, std::filesystem::perm_options::remove);
  }
}

// The file's checksum is read only when its stamp (change time and inode) is not the
// one the image was made under: a file written or replaced since is read whole.
TEST_F(WordImage, StampStandsForTheFileChecksum) {
  TWordStore text = Load();
  text.Stamp = {1234567, 89};
  ASSERT_TRUE(SaveWordImage(WordImagePath(path_), text));
  const struct {
    TFileStamp stamp;
    std::uint64_t checksum;
    bool asked, taken;
  } cases[] = {{{1234567, 89}, 0, false, true},
               {{1234568, 89}, text.Key.FileChecksum, true, true},
               {{1234567, 90}, text.Key.FileChecksum ^ 1, true, false},
               {{0, 89}, text.Key.FileChecksum ^ 1, true, false}};
  for (const auto& c : cases) {
    bool asked = false;
    const TFileChecksum checksum = [&](std::uint64_t& value) {
      asked = true;
      value = c.checksum;
      return true;
    };
    TWordStore store;
    EXPECT_EQ(LoadWordImage(WordImagePath(path_), text.Key, c.stamp, checksum, store), c.taken) << c.stamp.Change;
    EXPECT_EQ(asked, c.asked) << c.stamp.Change;
  }
  text.Stamp = {};
  ASSERT_TRUE(SaveWordImage(WordImagePath(path_), text));
  TWordStore store;
  EXPECT_FALSE(LoadWordImage(WordImagePath(path_), text.Key, {}, [](std::uint64_t&) { return false; }, store))
      << "an image made without a stamp always asks";
}

// Waits (a few milliseconds at most) until the clock tick of the file's last change
// has passed, so that its change time tells a later write apart.
void WaitPastChange(const std::filesystem::path& path) {
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  timespec now{};
  do {
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  } while (std::tie(now.tv_sec, now.tv_nsec) <= std::tie(info.st_ctim.tv_sec, info.st_ctim.tv_nsec) &&
           std::chrono::steady_clock::now() < deadline);
}

// Words read in the clock tick of their file's last change have no stamp; the image
// made of them later reads the file once more and takes the stamp it has by then,
// but only while its bytes are still those of the words.
TEST_F(WordImage, StampTakenTooSoonIsMadeSureOfWhenTheImageIsWritten) {
  TWordStore text = Load();
  text.Stamp = {};
  WaitPastChange(path_);
  const TWordStore later = Load();
  ASSERT_NE(later.Stamp.Change, 0);
  EXPECT_EQ(SettledStamp(path_, text.Key), later.Stamp);
  KeepWordImage(text);
  TWordStore store;
  EXPECT_TRUE(LoadWordImage(WordImagePath(path_), later.Key, later.Stamp, [](std::uint64_t&) { return false; }, store))
      << "the image stands for the checksum";

  TWordsKey longer = text.Key;
  ++longer.FileSize;
  EXPECT_EQ(SettledStamp(path_, longer), TFileStamp{});
  const auto time = std::filesystem::last_write_time(path_);
  std::string changed = kText;
  changed[0] = 'p';  // "pot"
  folder_.Write("words.txt", changed);
  std::filesystem::last_write_time(path_, time);
  WaitPastChange(path_);
  EXPECT_EQ(SettledStamp(path_, text.Key), TFileStamp{}) << "same size and time, other bytes";
}

// A store whose words are out of order or hold a byte that is no letter code (a
// forgery, not damage) is never written as an image, whatever its checksums; the
// same forgery of sound words is, which shows that the checksums did fit.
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
    std::filesystem::remove(WordImagePath(path_));
    EXPECT_EQ(SaveWordImage(WordImagePath(path_), forged), taken) << words[1];
    TWordStore store;
    const auto fileChecksum = [&](std::uint64_t& value) {
      value = text.Key.FileChecksum;
      return true;
    };
    EXPECT_EQ(LoadWordImage(WordImagePath(path_), text.Key, text.Stamp, fileChecksum, store), taken) << words[1];
  }
}

}  // namespace
}  // namespace kem
