// The command line: help and version answered first, a game file, and what is refused.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace kem {
namespace {

using Action = TCommandLine::Action;

// Each row is parsed on its own and all three results are compared, so a row also proves that the
// fields it leaves empty stay empty. The lone "-" and whatever follows "--" count as file names,
// not options.
TEST(CommandLine, ReadsHelpVersionAndOneGameFile) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string gameFile;
  };
  const Case cases[] = {
      {{}, Action::Run, ""},
      {{"gra.kemgra"}, Action::Run, "gra.kemgra"},
      {{"--help"}, Action::Help, ""},
      {{"-h"}, Action::Help, ""},
      {{"--version"}, Action::Version, ""},
      {{"-v"}, Action::Version, ""},
      // Help answers even beside what would be refused.
      {{"--nieznana", "a", "b", "--help"}, Action::Help, ""},
      {{"--", "--help"}, Action::Run, "--help"},
      {{"-"}, Action::Run, "-"},
      {{"--zle"}, Action::Error, ""},
      {{"-x", "gra.kemgra"}, Action::Error, ""},
      {{"a.kemgra", "b.kemgra"}, Action::Error, ""},
  };
  for (const Case& c : cases) {
    const TCommandLine line = ParseCommandLine(c.arguments);
    // Labels the row in a failure message. The first row has no arguments, and front() on an empty
    // vector is undefined.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(line.Do, c.action) << shown;
    EXPECT_EQ(line.GameFile, c.gameFile) << shown;
    // Holds both ways: a refusal must carry a message, and a line that is accepted must carry
    // none.
    EXPECT_EQ(line.Error.empty(), c.action != Action::Error) << shown;
  }
}

TEST(CommandLine, SpeaksPolishAndNamesTheVersion) {
  EXPECT_NE(HelpText().find("Użycie: kem [OPCJA] [PLIK_GRY]"), std::string::npos);
  EXPECT_NE(HelpText().find("~/.config/kem/kem.dat"), std::string::npos);
  // Built from the macro, so this check follows a change of version by itself.
  EXPECT_EQ(VersionText(), std::string("Kem ") + KEM_VERSION + "\n");
  EXPECT_EQ(ParseCommandLine({"--zle"}).Error, "kem: nieznana opcja „--zle”");
}

}  // namespace
}  // namespace kem
