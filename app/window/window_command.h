#pragma once
// `sniper window`: the game in a window. Without a script the player plays the content from
// its first scene; with one, the script plays it in the window and each `screenshot` step
// saves a PNG; with a frame count, the frames drawn a second are measured.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "platform/engine/settings.h"

namespace sniper::app {

struct WindowOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  std::filesystem::path script;         // empty: the player plays
  std::filesystem::path screenshotDir;  // where `screenshot` steps save (created when missing)
  std::optional<uint64_t> seed;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  // the whole display; --width and --height are the window's when it leaves it
  std::filesystem::path record;  // where the player's session is written as a play script
  bool watch = false;             // reload the scene when its content changes
  int benchFrames = 0;  // more than 0: draw this many frames of the first scene and report
  engine::Settings::Overrides settings;  // `--set KEY=VALUE`
};

// Returns 0 when the window was closed (or the script passed), 1 when there is no display or
// the game failed, and what runScript returns for a script.
int runWindow(const WindowOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sniper::app
