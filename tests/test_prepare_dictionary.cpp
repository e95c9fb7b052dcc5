// The game start's rule for keeping or reloading the dictionary.
#include <gtest/gtest.h>

#include <algorithm>

#include "dictionary/prepare_dictionary.h"
#include "dictionary_test_support.h"

namespace kem::test {
namespace {

const std::string kLoading = "blue: Wczytywanie s\xB3ownika...";
const std::string kNotFound = "box: Nie mo\xBFna znale\x9F\xE6 pliku s\xB3ownika";
const std::string kLoadFailed =
    "box: B\xB3\xB9" "d w \xB3" "adowaniu s\xB3ownika, nieprawid\xB3owy lub pusty s\xB3ownik";

// A choice of `setting` for a program in `folder`, the rest as a plain start has it.
TDictionaryChoice ChoiceOf(std::string_view setting, const std::filesystem::path& folder) {
  TDictionaryChoice choice;
  choice.Dictionary = setting;
  choice.ExeFolder = folder;
  return choice;
}

class PrepareDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write("slowa-win.txt", "kot\npies\n"); }

  // Runs a game start's preparation; true when the file was read.
  bool Prepare(std::string_view setting, bool alwaysLoad = false, bool networkClient = false) {
    host_.Events.clear();
    TDictionaryChoice choice = ChoiceOf(setting, folder_.Path());
    choice.AlwaysLoadDictionary = alwaysLoad;
    choice.NetworkClient = networkClient;
    result_ = PrepareDictionary(choice, store_, host_);
    return std::count(host_.Events.begin(), host_.Events.end(), kLoading) == 1;
  }

  TTempFolder folder_;
  TWordStore store_;
  TRecordingHost host_;
  bool result_ = false;
};

TEST_F(PrepareDictionaryTest, TheSameFileIsNotReadAgainUnlessAlwaysLoadIsOn) {
  EXPECT_TRUE(Prepare("slowa-win.txt"));
  EXPECT_TRUE(result_);
  EXPECT_FALSE(Prepare("slowa-win.txt"));
  EXPECT_TRUE(result_);
  EXPECT_TRUE(host_.Events.empty());
  EXPECT_EQ(store_.Count, 2);
  for (int game = 0; game < 2; ++game) {
    EXPECT_TRUE(Prepare("slowa-win.txt", /*alwaysLoad=*/true));
    EXPECT_TRUE(result_);
  }
}

TEST_F(PrepareDictionaryTest, AnotherPathIsRead) {
  folder_.Write("inne.txt", "mysz\n");
  ASSERT_TRUE(Prepare("slowa-win.txt"));
  EXPECT_TRUE(Prepare("inne.txt"));
  EXPECT_TRUE(result_);
  EXPECT_EQ(StoreWords(store_), std::vector<std::string>{"mysz"});
}

TEST_F(PrepareDictionaryTest, AFailedLoadIsTriedAgainAtTheNextGame) {
  folder_.Write("slowa-win.txt", "kot");  // no line feed
  EXPECT_TRUE(Prepare("slowa-win.txt"));
  EXPECT_FALSE(result_);
  EXPECT_EQ(host_.Events.back(), kLoadFailed);
  EXPECT_EQ(store_.Count, 0);

  EXPECT_TRUE(Prepare("slowa-win.txt"));
  EXPECT_FALSE(result_);

  folder_.Write("slowa-win.txt", "kot\n");
  EXPECT_TRUE(Prepare("slowa-win.txt"));
  EXPECT_TRUE(result_);
  EXPECT_EQ(store_.Count, 1);
}

TEST_F(PrepareDictionaryTest, ABareNameLiesInTheProgramFolderAPathIsTakenAsWritten) {
  ASSERT_TRUE(Prepare("slowa-win.txt"));
  EXPECT_EQ(store_.LoadedDictionary, (folder_.Path() / "slowa-win.txt").string());

  TTempFolder elsewhere;
  const std::string full = elsewhere.Write("moje.txt", "mysz\n");
  EXPECT_TRUE(Prepare(full));
  EXPECT_TRUE(result_);
  EXPECT_EQ(store_.LoadedDictionary, full);

  // A bare name is not looked for anywhere but the program's folder.
  EXPECT_FALSE(Prepare("moje.txt"));
  EXPECT_FALSE(result_);
}

TEST_F(PrepareDictionaryTest, ABareNameNotBesideTheProgramLiesInTheDataFolder) {
  TTempFolder data;
  const std::string inData = data.Write("slowa-win.txt", "mysz\n");
  const std::string beside = (folder_.Path() / "slowa-win.txt").string();
  TDictionaryChoice choice = ChoiceOf("slowa-win.txt", folder_.Path());
  choice.DataFolder = data.Path();
  EXPECT_EQ(DictionaryPath(choice), beside);  // the list beside the program wins
  std::filesystem::remove(beside);
  EXPECT_EQ(DictionaryPath(choice), inData);
  ASSERT_TRUE(PrepareDictionary(choice, store_, host_));
  EXPECT_EQ(StoreWords(store_), std::vector<std::string>{"mysz"});
  choice.Dictionary = "inny.txt";  // found nowhere: the data folder is where it was sought
  EXPECT_EQ(DictionaryPath(choice), data.Path() / "inny.txt");
}

// The package's list, made for every user, comes after one beside the program and
// before the user's own made one; its caches lie beside it, made with it.
TEST_F(PrepareDictionaryTest, ThePackagesListComesBetweenTheProgramsFolderAndTheDataFolder) {
  TTempFolder data;
  TTempFolder system;
  TTempFolder cache;
  data.Write("slowa-win.txt", "mysz\n");
  const std::filesystem::path inSystem = system.Write("slowa-win.txt", "kot\n");
  TDictionaryChoice choice = ChoiceOf("slowa-win.txt", folder_.Path());
  choice.DataFolder = data.Path();
  choice.SystemFolder = system.Path();
  choice.CacheFolder = cache.Path();
  EXPECT_EQ(DictionaryPath(choice), folder_.Path() / "slowa-win.txt");
  std::filesystem::remove(folder_.Path() / "slowa-win.txt");
  EXPECT_EQ(DictionaryPath(choice), inSystem);
  EXPECT_EQ(CacheBaseOf(choice, inSystem), "");
  std::filesystem::remove(inSystem);
  EXPECT_EQ(DictionaryPath(choice), data.Path() / "slowa-win.txt");
}

TEST(KeyedCacheBaseTest, ListsOfOneNameInTwoFoldersKeepApartCachesInTheCacheFolder) {
  const std::filesystem::path a = KeyedCacheBase("/c/kem", "/home/ola/slowa.txt");
  const std::filesystem::path b = KeyedCacheBase("/c/kem", "/home/ola/inne/slowa.txt");
  EXPECT_EQ(a.parent_path(), "/c/kem");
  EXPECT_TRUE(a.filename().string().starts_with("slowa.txt-"));
  EXPECT_NE(a, b);
  EXPECT_EQ(a, KeyedCacheBase("/c/kem", "/home/ola/./inne/../slowa.txt"));
}

TEST_F(PrepareDictionaryTest, CachesOfAListInTheDataFolderGoToTheCacheFolder) {
  TTempFolder data;
  TTempFolder cache;
  const std::filesystem::path inData = data.Write("slowa-win.txt", "mysz\n");
  const TDictionaryChoice choice{.Dictionary = "slowa-win.txt",
                                 .ExeFolder = folder_.Path() / "bin",
                                 .DataFolder = data.Path(),
                                 .CacheFolder = cache.Path() / "kem"};
  EXPECT_EQ(CacheBaseOf(choice, inData), (cache.Path() / "kem" / "slowa-win.txt").string());
  ASSERT_TRUE(PrepareDictionary(choice, store_, host_));
  EXPECT_EQ(store_.CacheBase, (cache.Path() / "kem" / "slowa-win.txt").string());
  EXPECT_TRUE(std::filesystem::is_directory(cache.Path() / "kem"));
  // A list in a folder of the user's own that can be written keeps its caches beside it.
  EXPECT_EQ(CacheBaseOf(choice, folder_.Path() / "slowa-win.txt"), "");
  TDictionaryChoice noCache = choice;
  noCache.CacheFolder.clear();
  EXPECT_EQ(CacheBaseOf(noCache, inData), "");
}

TEST_F(PrepareDictionaryTest, AWindows1250NameFindsItsFile) {
  folder_.Write("s\xC5\x82ownik.txt", "mysz\n");  // "słownik.txt" on the disk, UTF-8
  EXPECT_TRUE(Prepare("s\xB3ownik.txt"));
  EXPECT_TRUE(result_);
}

TEST_F(PrepareDictionaryTest, AMissingFileStopsTheGameAndKeepsTheStore) {
  ASSERT_TRUE(Prepare("slowa-win.txt"));
  for (std::string_view setting : {"brak.txt", "", "/nie/ma/takiego.txt"}) {
    EXPECT_FALSE(Prepare(setting)) << setting;
    EXPECT_FALSE(result_) << setting;
    EXPECT_EQ(host_.Events, std::vector<std::string>{kNotFound}) << setting;
    EXPECT_EQ(store_.Count, 2) << setting;
  }
}

TEST_F(PrepareDictionaryTest, ANetworkClientLoadsNothing) {
  EXPECT_FALSE(Prepare("brak.txt", /*alwaysLoad=*/true, /*networkClient=*/true));
  EXPECT_TRUE(result_);
  EXPECT_TRUE(host_.Events.empty());
  EXPECT_FALSE(store_.Loaded);
}

// A computer thread of the last game may still hold the old words: a reload must
// leave them intact and hand out a new store.
TEST_F(PrepareDictionaryTest, ASharedStoreIsReplacedNotChangedUnderItsReaders) {
  folder_.Write("inne.txt", "mysz\n");
  std::shared_ptr<const TWordStore> shared;
  const TDictionaryChoice first = ChoiceOf("slowa-win.txt", folder_.Path());
  ASSERT_TRUE(PrepareDictionary(first, shared, host_));
  const std::shared_ptr<const TWordStore> reader = shared;  // a running search

  ASSERT_TRUE(PrepareDictionary(first, shared, host_));
  EXPECT_EQ(shared, reader);  // nothing to reload: the same store

  const TDictionaryChoice second = ChoiceOf("inne.txt", folder_.Path());
  ASSERT_TRUE(PrepareDictionary(second, shared, host_));
  EXPECT_NE(shared, reader);
  EXPECT_EQ(StoreWords(*shared), std::vector<std::string>{"mysz"});
  EXPECT_EQ(StoreWords(*reader), (std::vector<std::string>{"kot", "pies"}));

  const TDictionaryChoice missing = ChoiceOf("brak.txt", folder_.Path());
  EXPECT_FALSE(PrepareDictionary(missing, shared, host_));
  EXPECT_EQ(StoreWords(*shared), std::vector<std::string>{"mysz"});  // kept

  folder_.Write("pusty.txt", "");
  const TDictionaryChoice empty = ChoiceOf("pusty.txt", folder_.Path());
  EXPECT_FALSE(PrepareDictionary(empty, shared, host_));
  EXPECT_FALSE(shared->Loaded);
  EXPECT_EQ(StoreWords(*reader), (std::vector<std::string>{"kot", "pies"}));
}

}  // namespace
}  // namespace kem::test
