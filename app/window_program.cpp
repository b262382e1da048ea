#include "window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <system_error>

namespace sniper::app {

std::filesystem::path windowProgram(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = argv0;
  return self.replace_filename("sniper-window");
}

int startWindowProgram(char** argv, std::ostream& err) {
  const std::filesystem::path program = windowProgram(argv[0]);
  // argv[0] stays as typed, so the window program's help and messages read as this command's.
  ::execv(program.c_str(), argv);
  err << "sniper window: cannot start the window program " << program << ": " << std::strerror(errno) << "\n";
  return 1;
}

}  // namespace sniper::app
