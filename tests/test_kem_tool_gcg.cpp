// kem-tool gcg export and import: a saved game goes out as GCG and comes back as a
// game that exports to the same file; a file our rules refuse writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/dictionary_test_support.h"
#include "tests/tool_runner.h"

namespace kem::test {
namespace {

const std::string kWords = "'" + std::string(KEM_TEST_DATA) + "/computer_words.txt'";

// The export without the line naming the dictionary, which the import takes from --dict.
std::string WithoutDictionary(std::string gcg) {
  const std::size_t at = gcg.find("#kem-dictionary ");
  // Takes the line out together with its line break. If it is the last line and has no break, the
  // count wraps round to a huge value and erase stops at the end of the text.
  if (at != std::string::npos) gcg.erase(at, gcg.find('\n', at) + 1 - at);
  return gcg;
}

TEST(KemToolGcg, ExportedGameImportsAndExportsAlike) {
  TTempFolder folder;
  const std::string saved = "'" + (folder.Path() / "gra.kemgra").string() + "'";
  const std::string back = "'" + (folder.Path() / "z-gcg.kemgra").string() + "'";
  const std::string gcg = "'" + (folder.Path() / "gra.gcg").string() + "'";
  // Stopping after 12 moves gives a game still under way; the large number lets it run to its end.
  // Both passes use the same file names, so the second overwrites the first.
  for (const char* stop : {"12", "100000"}) {
    ASSERT_EQ(RunKemTool("selfplay --dict " + kWords + " --seed 4 --seats 3 --stop-after " + stop + " --save " +
                         saved).ExitCode, 0);
    const TToolRun exported = RunKemTool("gcg export " + saved);
    ASSERT_EQ(exported.ExitCode, 0);
    EXPECT_NE(exported.Output.find("#kem-seed 4\n"), std::string::npos) << exported.Output;
    // The name must match the path in gcg, which the import reads.
    folder.Write("gra.gcg", exported.Output);
    const TToolRun imported = RunKemTool("gcg import --dict " + kWords + " " + gcg + " " + back, true);
    ASSERT_EQ(imported.ExitCode, 0) << imported.Output;
    const TToolRun again = RunKemTool("gcg export " + back);
    ASSERT_EQ(again.ExitCode, 0);
    // Only the second export has its dictionary line removed, so the first must come without one,
    // as the game from selfplay was exported before any import.
    EXPECT_EQ(WithoutDictionary(again.Output), exported.Output) << "stopped after " << stop;
  }
}

TEST(KemToolGcg, RefusedImportTellsItsLineAndWritesNothing) {
  TTempFolder folder;
  const std::string gcg = folder.Write("zle.gcg", "#player1 ala Ala\n#player2 ola Ola\n>ala: ABCDKOT 8H KOT +6 6\n");
  const std::filesystem::path out = folder.Path() / "zle.kemgra";
  const TToolRun run = RunKemTool("gcg import --dict " + kWords + " '" + gcg + "' '" + out.string() + "'", true);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Output.find("Wiersz 3: Ruch daje 5 pkt, a plik podaje 6"), std::string::npos) << run.Output;
  // The folder is new, so a file at this path could only come from the import.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(KemToolGcg, WrongCallsAreTold) {
  TTempFolder folder;
  const std::string missing = "'" + (folder.Path() / "brak.kemgra").string() + "'";
  // Code 2 means the call itself is wrong, 1 that it was understood but its file could not be
  // used. The path is never created, yet the import without a dictionary still gives 2: the
  // arguments are judged before the file.
  const struct {
    std::string arguments;
    int exitCode;
  } cases[] = {
      {"gcg", 2},
      {"gcg print " + missing, 2},
      {"gcg export", 2},
      {"gcg import " + missing + " " + missing, 2},
      {"gcg export " + missing, 1},
      {"gcg import --dict " + kWords + " " + missing + " " + missing, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(RunKemTool(c.arguments).ExitCode, c.exitCode) << c.arguments;
}

}  // namespace
}  // namespace kem::test
