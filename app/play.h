#pragma once
// `sniper play`: the game's main job headless: the content from its first scene, with every
// scene change and diagnostic line printed as it happens.
#include <filesystem>
#include <iosfwd>

#include "platform/engine/settings.h"

namespace sniper::app {

struct PlayOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  bool saveProgress = true;  // false (--no-save): the store lives in memory
  double seconds = 5;        // on the game's clock: 60 frames a second
  bool realTime = false;     // --real-time: each frame waits for its moment on the wall clock
  uint64_t seed = 0;
  engine::Settings::Overrides settings;  // `--set KEY=VALUE`
};

// 0 after playing, 1 on an error, 2 on a bad setting, 3 when the data folder cannot be opened,
// 4 when progress could not be saved, 130 or 143 when stopped by SIGINT or SIGTERM.
int playContent(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sniper::app
