// kem-tool dict convert: making the game dictionary from a word list.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "dictionary_test_support.h"
#include "text/cp1250.h"
#include "tool_runner.h"

namespace kem::test {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every kind of line the conversion keeps or drops; the last line has no line break.
const char kWordList[] =
    "żółw\n"
    "Żółw\n"              // capital: a proper noun
    "kot\n"
    "kot\n"               // duplicate
    "kot\r\n"             // duplicate, CR LF
    "quiz\nvat\nxero\n"   // q, v, x
    "wata\n"
    "a\n"                 // one letter
    "ab\n"
    "konstantynopola\n"   // 15 letters
    "niekonstytucyjna\n"  // 16 letters
    "ala ma\n"
    "NATO\n"
    "ąb\n"
    "bo\n"
    "\n"
    "zażółć\n"
    "pies";
constexpr int kLines = 20;

// The words kept, in CompareWords order, Windows-1250.
const char kDictionary[] =
    "ab\n\xB9" "b\nbo\nkonstantynopola\nkot\npies\nwata\nza\xBF\xF3\xB3\xE6\n\xBF\xF3\xB3w\n";
constexpr int kKept = 9;

TEST(DictConvert, KeepsLowerCaseGameWordsSortedOnceFromEitherEncoding) {
  TTempFolder folder;
  const std::string expectedReport = "Read " + std::to_string(kLines) + " lines, kept " +
                                     std::to_string(kKept) + ", dropped " +
                                     std::to_string(kLines - kKept) + ".\n";
  const struct {
    const char* encoding;
    std::string input;
  } cases[] = {
      {"UTF-8", kWordList},
      {"Windows-1250", Utf8ToCp1250(kWordList)},
  };
  for (const auto& c : cases) {
    const std::string in = folder.Write("lista.txt", c.input);
    const std::string out = (folder.Path() / "slowa-win.txt").string();
    const TToolRun run = RunKemTool("dict convert " + in + " " + out);
    EXPECT_EQ(run.ExitCode, 0) << c.encoding;
    EXPECT_EQ(run.Output, expectedReport) << c.encoding;
    EXPECT_EQ(ReadFile(out), kDictionary) << c.encoding;
  }
}

TEST(DictConvert, LettersOutsideTheAlphabetDropTheWord) {
  TTempFolder folder;
  // ä and 日 have no place in the alphabet; a byte-order mark does not spoil the first word.
  const std::string in = folder.Write("lista.txt", "\xEF\xBB\xBF" "kot\nb\xC3\xA4r\n\xE6\x97\xA5\n");
  const std::string out = (folder.Path() / "out.txt").string();
  const TToolRun run = RunKemTool("dict convert " + in + " " + out);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, "Read 3 lines, kept 1, dropped 2.\n");
  EXPECT_EQ(ReadFile(out), "kot\n");
}

TEST(DictConvert, BadArgumentsAndUnreadableInputFail) {
  TTempFolder folder;
  EXPECT_EQ(RunKemTool("dict").ExitCode, 2);
  EXPECT_EQ(RunKemTool("dict convert only-one").ExitCode, 2);
  const std::string out = (folder.Path() / "out.txt").string();
  const TToolRun missing = RunKemTool("dict convert " + (folder.Path() / "brak.txt").string() + " " + out);
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_EQ(RunKemTool("dict convert " + folder.Path().string() + " " + out).ExitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(out));
  const std::string in = folder.Write("lista.txt", "kot\n");
  EXPECT_EQ(RunKemTool("dict convert " + in + " " + (folder.Path() / "nie/ma/out.txt").string()).ExitCode, 1);
}

}  // namespace
}  // namespace kem::test
