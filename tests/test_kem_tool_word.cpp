// kem-tool word: the player's word check from the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
}  // namespace kem
