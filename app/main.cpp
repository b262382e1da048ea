/*
 * Passes the command line to runCli and exits with its result.
 */
#include <iostream>

#include "cli.h"
#include "window_program.h"

int main(int argc, char** argv) {
  // The options go unused; startWindowProgram works from args.
  return sniper::app::runCli(argc, argv, [](const sniper::app::WindowOptions&, char** args) {
    return sniper::app::startWindowProgram(args, std::cerr);
  });
}
