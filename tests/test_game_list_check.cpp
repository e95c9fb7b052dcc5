// A file from outside is taken as a game's word list only when the loader would read
// every line of it as a word: lists pass, whatever else a path may name does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dictionary/game_list_check.h"
#include "tests/dictionary_test_support.h"

namespace kem {
namespace {

TEST(GameListCheck, OnlyWordListsOfASaneSizePass) {
  test::TTempFolder folder;
  std::string random(300'000, '\0');
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>(i * 2654435761u >> 13);
  const struct {
    const char* name;
    std::string text;
    bool list;
  } cases[] = {
      {"a game list", "kot\npies\n\xBF" "aba\n", true},
      {"CR LF ends, capitals, a blank line, no last line feed", "Kot\r\n\r\n\xAF" "aba\r\npies", true},
      {"a password file", "root:x:0:0:root:/root:/bin/bash\n", false},
      {"the source list in UTF-8", "kot\n\xC5\xBC" "aba\n", false},
      {"random bytes", random, false},
      {"empty", "", false},
      {"line feeds alone", "\n\r\n\n", false},
      {"a word and a space", "kot \n", false},
  };
  for (const auto& c : cases) {
    const std::string path = folder.Write("lista.txt", c.text);
    EXPECT_EQ(GameListFault(path) == nullptr, c.list) << c.name;
  }
  EXPECT_NE(GameListFault(folder.Path()), nullptr);
  EXPECT_NE(GameListFault(folder.Path() / "brak.txt"), nullptr);
  const std::string large = folder.Write("duza.txt", "kot\n");
  std::filesystem::resize_file(large, kMaxGameListSize + 1);  // sparse: nothing is written
  EXPECT_STREQ(GameListFault(large), "Plik s\xB3ownika jest za du\xBFy");
}

}  // namespace
}  // namespace kem
