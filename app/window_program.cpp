#include "window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <system_error>

namespace sniper::app {

std::filesystem::path besideThisProgram(std::string_view name) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(name) : self.replace_filename(name);
}

int startWindowProgram(char** argv, std::ostream& err) {
  const std::filesystem::path program = besideThisProgram("sniper-window");
  // argv[0] stays as typed, so the window program's help and messages read as this command's.
  ::execv(program.c_str(), argv);
  err << "sniper window: cannot start the window program " << program << ": " << std::strerror(errno) << "\n";
  return 1;
}

}  // namespace sniper::app
