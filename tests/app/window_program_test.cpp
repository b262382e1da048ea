// `sniper window` hands its command line to the window program beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_sniper.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

#ifdef SNIPER_WINDOW
// Both display variables are cleared so that the result is the same on a desktop machine, where a
// real window could otherwise open. Standard error is merged into the output because the message
// is looked for there.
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
  // Only the main executable is copied into the fresh directory, so a search beside it finds no
  // window program.
  const fs::path alone = dir.path() / "sniper";
  fs::copy_file(SNIPER_SNIPER_EXE, alone);
  fs::permissions(alone, fs::perms::owner_exec, fs::perm_options::add);
  // The single quotes keep a temporary path with spaces in one piece for the shell.
  const auto outcome = sniper::testing::runShell("env -u DISPLAY '" + alone.string() + "' window 2>&1");
  EXPECT_EQ(outcome.code, 1);
  EXPECT_NE(outcome.output.find("sniper window: cannot start the window program"), std::string::npos) << outcome.output;
}
#endif

}  // namespace
