// "kem-tool client": the headless network player is a program of its own, as it needs
// Qt Network and kem-tool does not; this finds it and runs it in kem-tool's place.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "tools/commands.h"

namespace kem::tool {
namespace {

constexpr char kClientProgram[] = "kem-tool-client";

// Beside kem-tool in a build tree, in libexec when installed.
std::filesystem::path FindClientProgram() {
  std::error_code failed;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return {};
  const std::filesystem::path folder = self.parent_path();
  for (const std::filesystem::path& candidate :
       {folder / kClientProgram, folder.parent_path() / "libexec" / "kem" / kClientProgram}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

int ClientCommand(int argc, char** argv) {
  const std::filesystem::path program = FindClientProgram();
  if (program.empty()) {
    std::fprintf(stderr, "kem-tool client: %s not found beside kem-tool\n", kClientProgram);
    return 2;
  }
  std::vector<char*> args(argv, argv + argc);
  args[0] = const_cast<char*>(kClientProgram);
  args.push_back(nullptr);
  ::execv(program.c_str(), args.data());
  std::perror("kem-tool client");
  return 2;
}

}  // namespace kem::tool
