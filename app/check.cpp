#include "check.h"

#include <memory>
#include <ostream>

#include "cross_scene_check.h"
#include "platform/engine/content.h"
#include "platform/engine/load_context.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/media/material.h"

namespace sniper::app {

std::vector<std::string> checkContent(const std::filesystem::path& contentDir) {
  std::unique_ptr<engine::Runtime> rt;
  try {
    // Opening the content reads the build list, the assets, the settings and builds every
    // template: a mistake there leaves no game to load the scenes into. Nothing goes live, so
    // the data folder is never opened.
    rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{.contentDir = contentDir, .echo = engine::LogLevel::Error});
  } catch (const std::exception& e) {
    return {e.what()};
  }
  // A refused scene changes nothing, so one runtime checks them all.
  std::vector<std::string> mistakes;
  std::vector<BuiltScene> built;
  const std::vector<std::string>& buildList = rt->content().buildList();
  for (const std::string& scene : buildList) {
    try {
      built.push_back({scene, rt->content().scenePath(scene), engine::SceneLoader(*rt).build(scene)});
    } catch (const std::exception& e) {
      mistakes.push_back(e.what());
    }
  }
  for (std::string& m : checkAcrossScenes(buildList, built)) mistakes.push_back(std::move(m));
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
