#include "check.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string_view>
#include <utility>

#include "cross_scene_check.h"
#include "platform/engine/content.h"
#include "platform/engine/load_context.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/media/material.h"

namespace sniper::app {

namespace {

// "file:12: ..." as the file and the line, for putting one file's mistakes in line order.
std::pair<std::string_view, long> fileAndLine(std::string_view mistake) {
  for (size_t colon = mistake.find(':'); colon != std::string_view::npos; colon = mistake.find(':', colon + 1)) {
    const size_t end = mistake.find_first_not_of("0123456789", colon + 1);
    if (end != colon + 1 && end != std::string_view::npos && mistake[end] == ':')
      return {mistake.substr(0, colon), std::stol(std::string(mistake.substr(colon + 1, end - colon - 1)))};
  }
  return {mistake, 0};
}

// The mistakes from `from` on in file and line order (a file's fields are read after its objects).
void byLine(std::vector<std::string>& mistakes, size_t from) {
  std::stable_sort(mistakes.begin() + static_cast<std::ptrdiff_t>(from), mistakes.end(),
                   [](const std::string& a, const std::string& b) { return fileAndLine(a) < fileAndLine(b); });
}

}  // namespace

std::vector<std::string> checkContent(const std::filesystem::path& contentDir) {
  std::vector<std::string> mistakes;
  std::unique_ptr<engine::Runtime> rt;
  try {
    // Opening the content reads the build list, the assets, the settings and builds every
    // template, listing each mistake and going on past it. Nothing goes live, so the data
    // folder is never opened.
    rt = std::make_unique<engine::Runtime>(
        engine::RuntimeConfig{.contentDir = contentDir, .echo = engine::LogLevel::Error, .mistakes = &mistakes});
  } catch (const std::exception& e) {
    // The build list, the settings or the asset list cannot be read: no scene can load.
    mistakes.push_back(e.what());
    return mistakes;
  }
  byLine(mistakes, 0);
  // A refused scene changes nothing, so one runtime checks them all.
  std::vector<BuiltScene> built;
  const std::vector<std::string>& buildList = rt->content().buildList();
  for (const std::string& scene : buildList) {
    const size_t from = mistakes.size();
    try {
      built.push_back({scene, rt->content().scenePath(scene), engine::SceneLoader(*rt, &mistakes).build(scene)});
    } catch (const std::exception& e) {
      mistakes.push_back(e.what());
    }
    byLine(mistakes, from);
  }
  for (std::string& m : checkAcrossScenes(buildList, built, kits::combatSettings(*rt))) mistakes.push_back(std::move(m));
  // Every material is drawn in the colour it declares; one without is a mistake here, even
  // though the game still runs (and draws it grey).
  for (const auto& [name, asset] : rt->assets().all())
    if (const auto* material = dynamic_cast<const media::Material*>(asset.get()))
      if (std::string mistake = media::lookMistake(*material); !mistake.empty()) mistakes.push_back(std::move(mistake));
  return mistakes;
}

int checkCommand(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> mistakes = checkContent(contentDir);
  for (const std::string& m : mistakes) err << m << "\n";
  if (mistakes.empty()) {
    out << contentDir.string() << ": every scene and template loads\n";
    return 0;
  }
  out << contentDir.string() << ": " << mistakes.size() << (mistakes.size() == 1 ? " mistake\n" : " mistakes\n");
  return 1;
}

}  // namespace sniper::app
