// The word graph: the same words as the store, no more, as few nodes as the words
// allow, and its cache file read back only when it is whole and made for these words.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictionary/load_dictionary.h"
#include "dictionary/word_graph.h"
#include "dictionary/word_graph_cache.h"
#include "tests/dictionary_test_support.h"
#include "tests/word_list_store.h"

namespace kem {
namespace {

// Letter codes of a UTF-8 word, zero-terminated.
std::vector<std::uint8_t> Codes(std::string_view utf8) {
  std::vector<std::uint8_t> codes;
  for (unsigned char byte : Utf8ToCp1250(utf8)) codes.push_back(LetterCode(byte));
  codes.push_back(0);
  return codes;
}

std::string FixtureText() {
  std::ifstream in(KEM_TEST_DATA "/computer_words.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WordGraph, HoldsEveryWordOfTheStoreAndNoOther) {
  test::TTempFolder folder;
  TWordStore store;
  test::TRecordingHost host;
  ASSERT_TRUE(LoadDictionary(folder.Write("words.txt", FixtureText()), store, host));
  const auto graph = BuildWordGraph(store);
  ASSERT_TRUE(graph);
  for (std::int32_t i = 0; i < store.Count; ++i) {
    EXPECT_TRUE(graph->Contains(store.Words[i])) << i;
    EXPECT_TRUE(graph->HasPrefix(store.Words[i])) << i;
  }
  struct Case {
    const char* word;
    bool word_;
    bool prefix;
  };
  const Case cases[] = {
      {"kot", true, true},  {"kota", true, true}, {"ko", false, true}, {"kotb", false, false},
      {"ułic", false, false}, {"uli", false, true}, {"ćwierć", true, true}, {"żółwie", false, false},
      {"z", false, true},   {"ń", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(graph->Contains(Codes(c.word).data()), c.word_) << c.word;
    EXPECT_EQ(graph->HasPrefix(Codes(c.word).data()), c.prefix) << c.word;
  }
}

// {kot, kota, koty, lot, lota, loty}: "k" and "l" lead to one shared tail of four
// nodes, so five nodes and six edges in all.
TEST(WordGraph, SharesEqualEndingsMinimally) {
  const TWordStore store = test::MakeWordStore({"kot", "kota", "koty", "lot", "lota", "loty"});
  const auto graph = BuildWordGraph(store);
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->NodeCount(), 5u);
  EXPECT_EQ(graph->EdgeCount(), 6u);
  EXPECT_TRUE(IsSoundGraph(graph->Nodes(), graph->Children()));
  EXPECT_EQ(graph->Child(graph->Root(), test::Letter("k")), graph->Child(graph->Root(), test::Letter("l")));
  // What can be read further on: the search drops a line's start when its tiles
  // cannot reach the board in a word.
  const auto bits = [](std::initializer_list<const char*> letters) {
    std::uint32_t mask = 0;
    for (const char* letter : letters) mask |= LetterBit(test::Letter(letter));
    return mask;
  };
  EXPECT_EQ(graph->LettersAhead(graph->Root(), 0), bits({"k", "l"}));
  EXPECT_EQ(graph->LettersAhead(graph->Root(), 1), bits({"o"}));
  EXPECT_EQ(graph->LettersAhead(graph->Root(), 3), bits({"a", "y"}));
  EXPECT_EQ(graph->LettersAhead(graph->Root(), 4), 0u);
  EXPECT_EQ(graph->LettersAhead(graph->Child(graph->Root(), test::Letter("k")), 1), bits({"t"}));
}

// Entries longer than the board keep their first 15 letters as a prefix only; empty
// entries and duplicates change nothing; no word ends below a long entry's letters.
TEST(WordGraph, LongEmptyAndDoubledEntries) {
  const TWordStore store =
      test::MakeWordStore({"", "aaaaaaaaaaaaaaaab", "kot", "kot", "nieprzemakalnych"});
  const auto graph = BuildWordGraph(store);
  ASSERT_TRUE(graph);
  EXPECT_TRUE(graph->Contains(Codes("kot").data()));
  EXPECT_TRUE(graph->HasPrefix(Codes("aaaaaaaaaaaaaaa").data()));
  EXPECT_FALSE(graph->Contains(Codes("aaaaaaaaaaaaaaa").data()));
  EXPECT_TRUE(graph->HasPrefix(Codes("nieprzemakalnyc").data()));
  EXPECT_FALSE(graph->Contains(Codes("").data()));
  // The search trusts Reach to rule moves out: only real word ends count.
  const auto reach = [&](std::string_view letters) {
    return graph->Reach(graph->Walk(graph->Root(), Codes(letters).data()));
  };
  EXPECT_EQ(reach(""), 3);
  EXPECT_EQ(reach("k"), 2);
  EXPECT_EQ(reach("kot"), 0);
  EXPECT_EQ(reach("a"), -1);
  EXPECT_EQ(reach("nie"), -1);
}

TEST(WordGraph, RefusesWordsOutOfOrder) {
  TWordStore store = test::MakeWordStore({"kot", "lis"});
  std::swap(store.Words[0], store.Words[1]);
  EXPECT_FALSE(BuildWordGraph(store));
}

class WordGraphCache : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = folder_.Write("words.txt", FixtureText());
    ASSERT_TRUE(LoadDictionary(path_, store_, host_));
  }
  std::filesystem::path CachePath() const { return GraphCachePath(path_); }

  test::TTempFolder folder_;
  test::TRecordingHost host_;
  std::string path_;
  TWordStore store_;
};

TEST_F(WordGraphCache, BuiltOnceThenReadBack) {
  GraphOrigin origin = GraphOrigin::Cache;
  const auto built = WordGraphFor(store_, &origin);
  ASSERT_TRUE(built);
  EXPECT_EQ(origin, GraphOrigin::Built);
  ASSERT_TRUE(std::filesystem::exists(CachePath()));
  const auto read = WordGraphFor(store_, &origin);
  ASSERT_TRUE(read);
  EXPECT_EQ(origin, GraphOrigin::Cache);
  EXPECT_TRUE(std::ranges::equal(read->Children(), built->Children()));
  ASSERT_EQ(read->NodeCount(), built->NodeCount());
  for (std::size_t n = 0; n < read->NodeCount(); ++n) {
    EXPECT_EQ(read->Nodes()[n].Letters, built->Nodes()[n].Letters);
    EXPECT_EQ(read->Nodes()[n].First, built->Nodes()[n].First);
  }
}

// Every damage is noticed and the graph built anew: a flipped byte anywhere, a cut
// or lengthened file, counts that point outside, a key of other words.
TEST_F(WordGraphCache, DamagedOrForeignCacheIsBuiltAnew) {
  const auto built = WordGraphFor(store_);
  ASSERT_TRUE(built);
  const auto key = GraphKeyOf(store_);
  ASSERT_TRUE(key);
  std::string good;
  {
    std::ifstream in(CachePath(), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> damaged;
  for (std::size_t at : {0ul, 9ul, 33ul, 37ul, 41ul, 48ul, good.size() / 2, good.size() - 1}) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    damaged.push_back(bytes);
  }
  damaged.push_back(good.substr(0, good.size() - 4));
  damaged.push_back(good.substr(0, 20));
  damaged.push_back(good + "xxxx");
  damaged.push_back("");
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    folder_.Write("words.txt.kemgraph", damaged[i]);
    EXPECT_FALSE(LoadGraphCache(CachePath(), *key, store_.TextSize)) << i;
    GraphOrigin origin = GraphOrigin::Cache;
    const auto again = WordGraphFor(store_, &origin);
    ASSERT_TRUE(again) << i;
    EXPECT_EQ(origin, GraphOrigin::Built) << i;
    EXPECT_TRUE(std::ranges::equal(again->Children(), built->Children())) << i;
  }
  TGraphKey other = *key;
  other.WordsChecksum ^= 1;
  EXPECT_FALSE(LoadGraphCache(CachePath(), other, store_.TextSize));
}

// A changed dictionary file has another key: its old graph is not used.
TEST_F(WordGraphCache, ChangedDictionaryIsBuiltAnew) {
  ASSERT_TRUE(WordGraphFor(store_));
  folder_.Write("words.txt", FixtureText() + "\nzzz\n");
  TWordStore changed;
  ASSERT_TRUE(LoadDictionary(path_, changed, host_));
  GraphOrigin origin = GraphOrigin::Cache;
  const auto graph = WordGraphFor(changed, &origin);
  ASSERT_TRUE(graph);
  EXPECT_EQ(origin, GraphOrigin::Built);
  EXPECT_TRUE(graph->Contains(Codes("zzz").data()));
}


// A cache that holds another list's graph under this list's key (copied from a real
// cache, with a checksum that fits) is caught by the graph's check against the words.
TEST_F(WordGraphCache, ForeignGraphUnderTheRightKeyIsRefused) {
  const auto key = GraphKeyOf(store_);
  ASSERT_TRUE(key);
  const auto own = WordGraphFor(store_);
  ASSERT_TRUE(own);
  // As many words, the first one (which the sample holds) replaced by another.
  std::vector<std::string> words = test::StoreWords(store_);
  words[0] = "\xBF\xBF\xBF";  // "żżż"
  std::string changedWord;
  for (const std::string& word : words) changedWord += word + "\n";
  for (const std::string& text : {FixtureText() + "\nzzz\n", changedWord, std::string("kot\n")}) {
    TWordStore other;
    ASSERT_TRUE(LoadDictionary(folder_.Write("other.txt", text), other, host_));
    const auto foreign = BuildWordGraph(other);
    ASSERT_TRUE(foreign);
    ASSERT_TRUE(SaveGraphCache(CachePath(), *key, *foreign));
    ASSERT_TRUE(LoadGraphCache(CachePath(), *key, store_.TextSize)) << "the forgery must pass the file checks";
    EXPECT_FALSE(GraphFitsWords(*foreign, store_, *key)) << text.size();
    GraphOrigin origin = GraphOrigin::Cache;
    const auto graph = WordGraphFor(store_, &origin);
    ASSERT_TRUE(graph);
    EXPECT_EQ(origin, GraphOrigin::Built);
    EXPECT_TRUE(std::ranges::equal(graph->Children(), own->Children()));
  }
  EXPECT_TRUE(GraphFitsWords(*own, store_, *key));
}

// The key follows the words themselves: a file of the same size and time with one
// letter changed has another; the word count is that of different board-length words.
TEST(WordGraphKey, FollowsTheWordsThemselves) {
  test::TTempFolder folder;
  test::TRecordingHost host;
  const std::string sixteen = "abcdefghijklmnop";
  std::optional<TGraphKey> keys[2];
  const char* const lastWords[2] = {"pies", "pias"};
  for (int i = 0; i < 2; ++i) {
    const std::string path = folder.Write("w.txt", "kot\nKOT\n\nlis\n" + sixteen + "\n" + lastWords[i] + "\n");
    std::filesystem::last_write_time(path, std::filesystem::file_time_type{});
    TWordStore store;
    ASSERT_TRUE(LoadDictionary(path, store, host));
    keys[i] = GraphKeyOf(store);
    ASSERT_TRUE(keys[i]);
    EXPECT_EQ(keys[i]->BoardWords, 3u);  // kot, lis, pies
    EXPECT_EQ(BuildWordGraph(store)->WordCount(), 3u);
  }
  EXPECT_EQ(keys[0]->FileSize, keys[1]->FileSize);
  EXPECT_EQ(keys[0]->FileTime, keys[1]->FileTime);
  EXPECT_NE(keys[0]->WordsChecksum, keys[1]->WordsChecksum);
}

// A write that fails leaves no temporary file behind to fill the disk.
TEST_F(WordGraphCache, FailedWriteRemovesItsTemporaryFile) {
  const auto graph = BuildWordGraph(store_);
  const auto key = GraphKeyOf(store_);
  ASSERT_TRUE(graph && key);
  std::filesystem::path temporary = CachePath();
  temporary += ".tmp";

  // A file-size limit far below the graph, as a full disk: the write fails part way.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = SaveGraphCache(CachePath(), *key, *graph);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_FALSE(std::filesystem::exists(CachePath()));

  // The file is written but cannot take the cache's place.
  std::filesystem::create_directories(CachePath() / "sub");
  EXPECT_FALSE(SaveGraphCache(CachePath(), *key, *graph));
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

}  // namespace
}  // namespace kem
