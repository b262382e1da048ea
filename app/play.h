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
  double seconds = 5;
  uint64_t seed = 0;
  engine::Settings::Overrides settings;  // `--set KEY=VALUE`
};

// 0 after playing, 1 on an error, 3 (kStoreUnavailable) when the data folder cannot be opened.
int playContent(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sniper::app
