#pragma once
// Runs the built `sniper` command through the shell and captures its standard output and exit
// code. `arguments` may carry the shell's redirections ("2>&1", "2>'file'"); `prefix` goes
// before the command (an environment: "env -u DISPLAY ").
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace sniper::testing {

struct SniperOutcome {
  int code = -1;       // the exit code; -1 when the process did not exit by itself
  std::string output;  // what it wrote to standard output
};

// Runs `command` through the shell.
inline SniperOutcome runShell(const std::string& command) {
  SniperOutcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
  const int status = ::pclose(pipe);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

inline SniperOutcome runSniper(const std::string& arguments, const std::string& prefix = "") {
  return runShell(prefix + SNIPER_SNIPER_EXE + " " + arguments);
}

}  // namespace sniper::testing
