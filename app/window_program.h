#pragma once
// The window is a program of its own (`sniper-window`, beside `sniper`), so the headless
// commands never load the window's libraries (SDL2, OpenGL, Dear ImGui). `sniper window ...`
// hands its whole command line to that program.
#include <filesystem>
#include <iosfwd>

namespace sniper::app {

// The window program beside the running one (found through `argv0` where /proc is missing).
std::filesystem::path windowProgram(const char* argv0);

// Replaces this process with the window program, run with the same command line. Returns
// only when that fails: 1, having said why on `err`.
int startWindowProgram(char** argv, std::ostream& err);

}  // namespace sniper::app
