// The window program: the same command line as `sniper`, whose `window` subcommand it plays
// here, with the window's libraries loaded.
#include <iostream>

#include "cli.h"
#include "window/window_command.h"

int main(int argc, char** argv) {
  return sniper::app::runCli(argc, argv, [](const sniper::app::WindowOptions& options, char**) {
    return sniper::app::runWindow(options, std::cout, std::cerr);
  });
}
