#pragma once
// The window is a program of its own (`sniper-window`, beside `sniper`), so the headless
// commands never load the window's libraries (SDL2, OpenGL, Dear ImGui). `sniper window ...`
// hands its whole command line to that program.
#include <filesystem>
#include <iosfwd>
#include <string_view>

namespace sniper::app {

// A file built beside the running program (the window program, the local server module).
std::filesystem::path besideThisProgram(std::string_view name);

// Replaces this process with the window program, run with the same command line. Returns
// only when that fails: 1, having said why on `err`.
int startWindowProgram(char** argv, std::ostream& err);

}  // namespace sniper::app
