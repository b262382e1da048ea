/*
 * Notices edited content by comparing write times of the YAML files with those of the last look,
 * and reloads the running scene when they differ. Added and removed files count too, since the
 * whole maps are compared.
 */
#include "window/content_watcher.h"

#include <system_error>

namespace sniper::app {

ContentWatcher::ContentWatcher(std::filesystem::path contentDir, std::chrono::milliseconds every)
    : dir_(std::move(contentDir)), every_(every), seen_(stamps()), lastLook_(std::chrono::steady_clock::now()) {}

std::map<std::filesystem::path, std::filesystem::file_time_type> ContentWatcher::stamps() const {
  std::map<std::filesystem::path, std::filesystem::file_time_type> out;
  for (const char* folder : {"scenes", "templates"}) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / folder, ec))
      if (entry.path().extension() == ".yaml") out[entry.path()] = entry.last_write_time(ec);
  }
  return out;
}

ContentWatcher::Outcome ContentWatcher::poll(engine::Runtime& rt) {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ < every_) return {};
  lastLook_ = now;
  auto current = stamps();
  if (current == seen_) return {};
  // Stored before the reload is tried, so a file with a mistake is reported once and not retried
  // until the files change again.
  seen_ = std::move(current);
  try {
    rt.reopenContent();
    rt.loadSceneNow(rt.sceneName());
    return {true, ""};
  } catch (const std::exception& e) {
    return {true, e.what()};
  }
}

}  // namespace sniper::app
