#pragma once
// The `sniper` command line.
#include <functional>

namespace sniper::app {

struct WindowOptions;

// How `sniper window` is played once its command line is read: `argv` is the whole command line.
using WindowCommand = std::function<int(const WindowOptions& options, char** argv)>;

// Reads the command line and runs its subcommand. Without a window command (or in a build
// without the window) there is no `window` subcommand.
int runCli(int argc, char** argv, const WindowCommand& window = nullptr);

}  // namespace sniper::app
