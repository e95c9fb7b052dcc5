// kem-tool word: the player's word check from the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/dictionary_test_support.h"
#include "tests/tool_runner.h"

namespace kem {
namespace {

namespace fs = std::filesystem;

TEST(KemToolWord, AnswersAWordAndTheWordsOfLettersWithBlanks) {
  const fs::path dir = fs::temp_directory_path() / ("kem_word_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "slowa.txt", std::ios::binary) << "kot\nok\nto\nkto\nko\xB3o\n";
  const std::string dict = "word --dict '" + (dir / "slowa.txt").string() + "' ";
  const struct {
    const char* arguments;
    int exitCode;
    const char* output;
  } cases[] = {
      {"KOT --json", 0, "{\"word\": \"KOT\", \"found\": true}\n"},
      {"kotek", 0, "kotek: no\n"},
      {"'ko?' --json", 0, "{\"letters\": \"ko?\", \"total\": 4, \"words\": [\"kot\", \"kto\", \"ok\", \"to\"]}\n"},
      {"'ko?o' --limit 1", 0, "koło\n"},
      {"'k?\?\?\?'", 2, "kem-tool word: expected at most 3 '?'\n"},
      {"k", 2, "kem-tool word: expected 2 to 15 letters\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const test::TToolRun run = test::RunKemTool(dict + c.arguments, true);
    EXPECT_EQ(run.ExitCode, c.exitCode);
    EXPECT_EQ(run.Output, c.output);
  }
  fs::remove_all(dir);
}

// The files beside `list` and in `folder` whose names start with the list's.
std::vector<std::string> CachesOf(const fs::path& list, const fs::path& folder) {
  std::vector<std::string> found;
  if (!fs::is_directory(folder)) return found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != list.filename() && name.starts_with(list.filename().string())) found.push_back(name);
  }
  return found;
}

// A list anyone names is left as it is, its caches kept in the user's cache folder;
// only "dict prepare", for a list made for a server or for all users, puts them beside it.
TEST(KemToolWord, CachesGoToTheCacheFolderUnlessTheListIsPreparedForOthers) {
  test::TTempFolder lists;
  test::TTempFolder cache;
  const fs::path list = lists.Write("slowa.txt", "kot\nok\n");
  const char* saved = std::getenv("XDG_CACHE_HOME");
  const std::string before = saved != nullptr ? saved : "";
  ::setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
  EXPECT_EQ(test::RunKemTool("word --dict '" + list.string() + "' kot").ExitCode, 0);
  EXPECT_EQ(test::RunKemTool("dict prepare '" + (lists.Path() / "brak.txt").string() + "'").ExitCode, 1);
  if (saved != nullptr) ::setenv("XDG_CACHE_HOME", before.c_str(), 1); else ::unsetenv("XDG_CACHE_HOME");
  EXPECT_TRUE(CachesOf(list, lists.Path()).empty());
  const std::vector<std::string> cached = CachesOf(list, cache.Path() / "kem");
  EXPECT_EQ(cached.size(), 2u);  // the word image and the graph

  EXPECT_EQ(test::RunKemTool("dict prepare '" + list.string() + "'").ExitCode, 0);
  EXPECT_EQ(CachesOf(list, lists.Path()).size(), 2u);
}

}  // namespace
}  // namespace kem
