// The record of what a game list was made from, which decides when it is made again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "dictionary/game_list_sources.h"
#include "tests/dictionary_test_support.h"

namespace kem {
namespace {

// GameListSources puts the program name first, then one line per source: size, modification time
// in whole seconds and path, or "brak" and the path when the file is absent. GameListMadeFrom
// holds that text against the record kept beside the list.
TEST(GameListSources, LinesAsTheShellWritesThemAndAnyChangeTells) {
  test::TTempFolder folder;
  const std::filesystem::path words = folder.Write("polish", "kot\npies\n");
  const std::filesystem::path jar = folder.Path() / "morfologik-polish.jar";
  struct stat facts {};
  ASSERT_EQ(::stat(words.c_str(), &facts), 0);
  const std::string sources = GameListSources("Kem 1.23", words, jar);
  EXPECT_EQ(sources, "Kem 1.23\n9 " + std::to_string(facts.st_mtime) + " " + words.string() + "\nbrak " +
                         jar.string() + "\n");

  const std::filesystem::path list = folder.Write("slowa-win.txt", "kot\n");
  EXPECT_FALSE(GameListMadeFrom(list, sources)) << "no record: made by someone else, or before records";
  std::ofstream(GameListSourcesFile(list), std::ios::binary) << sources;
  EXPECT_EQ(GameListSourcesFile(list), folder.Path() / "slowa-win.txt.zrodla");
  EXPECT_TRUE(GameListMadeFrom(list, sources));

  // Rows are built from top to bottom, and each comma expression writes its file before the facts
  // are read, so the jar of the second row still exists in the third. The new word list grows from
  // 9 to 14 bytes, which tells even when both writes fall in the same second.
  const struct {
    const char* change;
    std::string now;
  } changes[] = {
      {"a new program", GameListSources("Kem 1.24", words, jar)},
      {"the dictionary installed", (folder.Write("morfologik-polish.jar", "PK"), GameListSources("Kem 1.23", words, jar))},
      {"a new word list", (folder.Write("polish", "kot\npies\nmysz\n"), GameListSources("Kem 1.23", words, jar))},
  };
  for (const auto& c : changes) EXPECT_FALSE(GameListMadeFrom(list, c.now)) << c.change;
  // Opening the stream truncates the old record. A comparison that stopped at the end of the
  // expected text would accept this one.
  std::ofstream(GameListSourcesFile(list), std::ios::binary) << sources << "more";
  EXPECT_FALSE(GameListMadeFrom(list, sources)) << "a longer record";
}

}  // namespace
}  // namespace kem
