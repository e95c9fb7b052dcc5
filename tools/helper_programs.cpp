// "kem-tool client" and "kem-tool stats": the headless network player and the game
// database are programs of their own, as they need Qt (Network, SQL) and kem-tool does
// not; this finds such a program and runs it in kem-tool's place.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/commands.h"

namespace kem::tool {
namespace {

// Beside kem-tool in a build tree, in libexec when installed.
std::filesystem::path FindHelperProgram(const char* name) {
  std::error_code failed;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return {};
  const std::filesystem::path folder = self.parent_path();
  for (const std::filesystem::path& candidate :
       {folder / name, folder.parent_path() / "libexec" / "kem" / name}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Runs `name` with the subcommand's arguments; returns only when it cannot.
int RunHelperProgram(const char* name, int argc, char** argv) {
  const std::string command = std::string("kem-tool ") + argv[0];
  const std::filesystem::path program = FindHelperProgram(name);
  if (program.empty()) {
    std::fprintf(stderr, "%s: %s not found beside kem-tool\n", command.c_str(), name);
    return 2;
  }
  std::vector<char*> args(argv, argv + argc);
  args[0] = const_cast<char*>(name);
  args.push_back(nullptr);
  ::execv(program.c_str(), args.data());
  std::perror(command.c_str());
  return 2;
}

}  // namespace

int ClientCommand(int argc, char** argv) { return RunHelperProgram("kem-tool-client", argc, argv); }

int StatsCommand(int argc, char** argv) { return RunHelperProgram("kem-tool-stats", argc, argv); }

}  // namespace kem::tool
