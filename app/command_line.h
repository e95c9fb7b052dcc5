// The command line: what is answered before any window exists (help, version) and the
// saved game to open.
#pragma once

#include <string>
#include <vector>

namespace kem {

struct TCommandLine {
  enum class Action { Run, Help, Version, Error };
  Action Do = Action::Run;
  std::string GameFile;  // empty: no game to open
  std::string Error;     // UTF-8, for the terminal
};

// `arguments` without the program's name. Help or version anywhere wins over
// everything else, so that they answer even beside options that Qt takes.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// UTF-8 texts for the terminal.
std::string HelpText();
std::string VersionText();

}  // namespace kem
