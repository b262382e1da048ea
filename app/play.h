#pragma once
// `sniper play`: the game's main job headless: the content from its first scene, with every
// scene change and diagnostic line printed as it happens.
#include <filesystem>
#include <iosfwd>

namespace sniper::app {

struct PlayOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  double seconds = 5;
  uint64_t seed = 0;
};

int playContent(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sniper::app
