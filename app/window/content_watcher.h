#pragma once
// ContentWatcher: `sniper window --watch`. When a scene or template file of the content
// changes, the current scene reloads in place (the store and coins are the runtime's and stay);
// a mistake in the file is shown on screen with its file and line, and the game plays on as it
// was until the next save.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "platform/engine/runtime.h"

namespace sniper::app {

class ContentWatcher {
 public:
  // Looks at the files at most once every `every`.
  explicit ContentWatcher(std::filesystem::path contentDir, std::chrono::milliseconds every = std::chrono::milliseconds(400));

  // What a look at the files found.
  struct Outcome {
    bool changed = false;
    std::string mistake;  // the reload's error, naming file and line; "" when it loaded
  };
  // Looks at the files when it is time; after a change reloads `rt`'s scene.
  Outcome poll(engine::Runtime& rt);

 private:
  std::map<std::filesystem::path, std::filesystem::file_time_type> stamps() const;

  std::filesystem::path dir_;
  std::chrono::milliseconds every_;
  std::map<std::filesystem::path, std::filesystem::file_time_type> seen_;
  std::chrono::steady_clock::time_point lastLook_;
};

}  // namespace sniper::app
