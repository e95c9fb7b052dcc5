// kem-tool dict convert: making the game dictionary from a word list.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <iterator>

#include "cfsa2_writer.h"
#include "dictionary_test_support.h"
#include "text/cp1250.h"
#include "tool_runner.h"
#include "zip_writer.h"

namespace kem::test {
namespace {

// Reads in binary mode so that line ends and Windows-1250 bytes arrive unchanged. A file that
// cannot be opened reads as an empty string.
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
// The empty line counts, and so does the last one without a line break.
constexpr int kLines = 20;

// The words kept, in CompareWords order, Windows-1250.
const char kDictionary[] =
    "ab\n\xB9" "b\nbo\nkonstantynopola\nkot\npies\nwata\nza\xBF\xF3\xB3\xE6\n\xBF\xF3\xB3w\n";
// The other 11 lines are dropped: two repeats of "kot", the empty line, and eight that break a
// rule on capitals, letters, length or spaces. Change this number together with kWordList and
// kDictionary.
constexpr int kKept = 9;

// Both encodings of the same list must give the same bytes and the same report. The expected order
// is that of the alphabet, not of byte values: "ąb" stands between "ab" and "bo" although its
// first byte, 0xB9, is greater than any plain letter.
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
  // The final line break starts no fourth line, and a word with a foreign letter is dropped whole
  // rather than kept without that letter.
  EXPECT_EQ(run.Output, "Read 3 lines, kept 1, dropped 2.\n");
  EXPECT_EQ(ReadFile(out), "kot\n");
}

TEST(DictConvert, BadArgumentsAndUnreadableInputFail) {
  TTempFolder folder;
  // Wrong arguments end with exit code 2, while files that cannot be read or written end with 1.
  EXPECT_EQ(RunKemTool("dict").ExitCode, 2);
  EXPECT_EQ(RunKemTool("dict convert only-one").ExitCode, 2);
  const std::string out = (folder.Path() / "out.txt").string();
  const TToolRun missing = RunKemTool("dict convert " + (folder.Path() / "brak.txt").string() + " " + out);
  EXPECT_EQ(missing.ExitCode, 1);
  // A folder given as the input has to fail like a missing file, not pass as an empty list.
  EXPECT_EQ(RunKemTool("dict convert " + folder.Path().string() + " " + out).ExitCode, 1);
  // Neither failed run may leave an output file behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(out));
  const std::string in = folder.Write("lista.txt", "kot\n");
  // The input is good here; the run fails because the folder of the output does not exist.
  EXPECT_EQ(RunKemTool("dict convert " + in + " " + (folder.Path() / "nie/ma/out.txt").string()).ExitCode, 1);
}

// A morphological dictionary of a few entries (UTF-8, lemmas PREFIX-encoded).
const std::set<std::string> kMorphEntries = {
    "np;ABa przyk\xC5\x82" "ad;brev:pun",
    "dr;ABoktor;brev:npun", "dr;AA;subst:sg:nom:m1",
    "ul;AAica;brev:pun", "ul;AA;subst:sg:nom:m3",
    "kot;AA;subst:sg:nom:m2", "ez;AAa;subst:pl:gen:f", "hm;AA;interj",
    "bolka;AFBolek;subst:sg:gen:m1",
    "\xC5\xBC\xC3\xB3\xC5\x82w;AA;subst:sg:nom:m2",
};

// The spell-checker's list: words the morphological dictionary knows in every way,
// unknown short and long ones, a cluster, an added-back word and a capitalised one.
const char kSpellList[] = "np\ndr\nul\nkot\nez\nhm\nbolka\ndw\nlochowa\xC5\x82\npszcz\nbym\nKot\n\xC5\xBC\xC3\xB3\xC5\x82w\n";

// Runs the game filter on one list, with the morphological dictionary given once inside a jar and
// once as a plain file; both must give identical results. "hm" has no vowel but stays because the
// dictionary knows it, while the unknown "pszcz" goes. The unknown "lochował" is long enough to
// stay, while "dw" is not.
TEST(DictConvert, GameListDropsWordsByReasonWithTheJarOrItsDictionary) {
  TTempFolder folder;
  const std::string dict = TCfsa2Writer().Write(kMorphEntries);
  // The entry needs exactly this path, since the tool looks for the dictionary under it.
  const std::string jar = folder.Write("polish.jar", ZipArchive({{"morfologik/stemming/polish/polish.dict", dict}}));
  const std::string in = folder.Write("polish", kSpellList);
  const std::string out = (folder.Path() / "slowa-win.txt").string();
  const std::string dropped = (folder.Path() / "dropped.txt").string();
  for (const std::string& morph : {jar, folder.Write("polish.dict", dict)}) {
    const TToolRun run = RunKemTool("dict convert --game --morph " + morph + " --dropped " + dropped + " " + in + " " + out);
    EXPECT_EQ(run.ExitCode, 0) << morph;
    // "dr" and "ul" have two entries each, so 10 entries make 8 different forms.
    EXPECT_NE(run.Output.find(": 10 entries, 8 game-shaped forms"), std::string::npos) << run.Output;
    // "Kot" is the one line of 13 that is no game word, and it is not among the dropped. The
    // remaining 12 split into 7 kept and 5 dropped.
    EXPECT_NE(run.Output.find("Read 13 lines, 12 game words; kept 7 (1 added back), dropped 5: abbreviation 2 "
                              "proper-name 1 unknown-short 1 no-vowel 1."),
              std::string::npos)
        << run.Output;
    EXPECT_EQ(ReadFile(out), "bym\nez\nhm\nkot\nlochowa\xB3\nul\n\xBF\xF3\xB3w\n") << morph;
    // Dropped words are grouped by reason, in the order of the summary, and sorted within a group:
    // "dr" comes before "np" although the list has them the other way round.
    EXPECT_EQ(ReadFile(dropped), "dr\tabbreviation\nnp\tabbreviation\nbolka\tproper-name\ndw\tunknown-short\n"
                                 "pszcz\tno-vowel\n") << morph;
  }
}

// Each unusable dictionary must end the run with exit code 1, its own error text and no output
// file. The word list is good throughout, so the dictionary is the sole cause of failure.
TEST(DictConvert, GameListFailsClearlyWithoutASoundMorphologicalDictionary) {
  TTempFolder folder;
  const std::string in = folder.Write("polish", kSpellList);
  const std::string out = (folder.Path() / "out.txt").string();
  const std::string dict = TCfsa2Writer().Write(kMorphEntries);
  const struct {
    const char* name;
    std::string file;
    const char* error;
  } cases[] = {
      {"no such entry", ZipArchive({{"other.dict", dict}}), "no entry morfologik/stemming/polish/polish.dict"},
      {"cut short", dict.substr(0, dict.size() / 2), "damaged FSA"},
      {"not a zip", "hello", "not a zip archive"},
      // 8.4 million strings in 200 bytes: refused before the walk that would hold them
      {"more than a dictionary", ZipArchive({{"morfologik/stemming/polish/polish.dict", DoublingAutomaton(23, 0)}}),
       "too many paths for a morphological dictionary"},
      {"larger than a dictionary", ZipArchive({{"morfologik/stemming/polish/polish.dict", std::string(5 << 20, 'x')}}),
       "entry too large"},
  };
  for (const auto& c : cases) {
    // Every case is written under the same bare name, so the tool can tell a zip archive from a
    // plain dictionary only by the contents.
    const TToolRun run = RunKemTool("dict convert --game --morph " + folder.Write("m", c.file) + " " + in + " " + out, true);
    EXPECT_EQ(run.ExitCode, 1) << c.name;
    EXPECT_NE(run.Output.find(c.error), std::string::npos) << c.name << ": " << run.Output;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
  }
  const TToolRun missing = RunKemTool("dict convert --game --morph " + (folder.Path() / "brak.jar").string() + " " + in + " " + out, true);
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Output.find("cannot read"), std::string::npos);
  // Options that do not fit together are argument errors, hence 2 and not 1: --morph is refused
  // without --game.
  EXPECT_EQ(RunKemTool("dict convert --morph x " + in + " " + out).ExitCode, 2);
  // There is no --morph here, and --dropped takes the next path as its own file, which leaves a
  // single path for input and output.
  EXPECT_EQ(RunKemTool("dict convert --game --dropped " + in + " " + out).ExitCode, 2);
  EXPECT_EQ(RunKemTool("dict convert --game --bogus " + in + " " + out).ExitCode, 2);
}

}  // namespace
}  // namespace kem::test
