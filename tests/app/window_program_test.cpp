// The headless `sniper` links none of the window's libraries; `sniper window` hands its
// command line to the window program beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/run_sniper.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string shellOutput(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

TEST(WindowProgram, HeadlessCommandLoadsNoWindowLibrary) {
  const std::string libraries = shellOutput("ldd '" + std::string(SNIPER_SNIPER_EXE) + "'");
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  for (const char* window : {"libSDL2", "libepoxy", "libGL", "libEGL", "libimgui", "libfreetype", "libX11"})
    EXPECT_EQ(libraries.find(window), std::string::npos) << window << " in\n" << libraries;
}

#ifdef SNIPER_WINDOW
TEST(WindowProgram, WindowCommandPlaysInTheWindowProgram) {
  // Without a display the window program itself answers, in its one line.
  const auto outcome = sniper::testing::runSniper("window 2>&1 < /dev/null", "env -u DISPLAY -u WAYLAND_DISPLAY ");
  EXPECT_EQ(outcome.code, 1);
  EXPECT_NE(outcome.output.find("sniper window: no display to open a window on"), std::string::npos) << outcome.output;
}

TEST(WindowProgram, WindowHelpIsTheHeadlessCommandsOwn) {
  const auto outcome = sniper::testing::runSniper("window --help");
  EXPECT_EQ(outcome.code, 0);
  EXPECT_NE(outcome.output.find("--bench-frames"), std::string::npos) << outcome.output;
}

TEST(WindowProgram, MissingWindowProgramIsSaidPlainly) {
  const sniper::testing::TempDir dir;
  const fs::path alone = dir.path() / "sniper";
  fs::copy_file(SNIPER_SNIPER_EXE, alone);
  fs::permissions(alone, fs::perms::owner_exec, fs::perm_options::add);
  const std::string out = shellOutput("env -u DISPLAY '" + alone.string() + "' window 2>&1; echo \"exit $?\"");
  EXPECT_NE(out.find("sniper window: cannot start the window program"), std::string::npos) << out;
  EXPECT_NE(out.find("exit 1"), std::string::npos) << out;
}
#endif

}  // namespace
