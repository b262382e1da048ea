#pragma once
// The `sniper` command line.
namespace sniper::app {
int runCli(int argc, char** argv);
}
