// Test helper: runs the kem-tool binary of this build and collects what it prints.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace kem::test {

struct TToolRun {
  int ExitCode = -1;
  std::string Output;  // stdout, and stderr after it when `withErrors`
};

inline TToolRun RunKemTool(const std::string& arguments, bool withErrors = false) {
  TToolRun run;
  const std::string command =
      std::string(KEM_TOOL) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.Output += buffer;
  const int status = ::pclose(pipe);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace kem::test
