#pragma once
// A front-end screen built from a small scene text, with its own data folder, and shortcuts
// to call its operations and read its widgets as a player would see them.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <string>

#include "support/scene_queries.h"
#include "ads/ads_sequence.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"

namespace sniper::testing {

class ScreenTest : public ::testing::Test {
 public:
  TempDir dir_;
  engine::Runtime rt_{{.dataDir = dir_.path()}};

  // Adds the scene's objects (`objects:` list in scene-file form) to the live scene.
  void build(const std::string& yaml) {
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(yaml), "screen.yaml")) rt_.addRoot(std::move(root));
  }
  // Calls operation `op` of the component named by "/Path#Type" with `args` (YAML text).
  void call(const std::string& target, const std::string& op, const std::string& args = "") {
    engine::LiveContext ctx(rt_);
    const size_t hash = target.find('#');
    engine::bindCall(*rt_.findByPath(target.substr(0, hash)), {target.substr(0, hash), target.substr(hash + 1)}, op,
                     args.empty() ? YAML::Node() : YAML::Load(args), ctx, YAML::Node())();
  }
  engine::GameObject& object(const std::string& path) { return testing::objectAt(rt_, path); }
  bool active(const std::string& path) { return testing::activeAt(rt_, path); }
  std::string text(const std::string& path) { return object(path).getComponent<ui::Text>()->text(); }
  float fill(const std::string& path) { return object(path).getComponent<ui::Image>()->fillAmount(); }
  bool interactable(const std::string& path) { return object(path).getComponent<ui::Button>()->interactable(); }
  int coins() { return rt_.wallet().balance(); }
  store::ProgressStore& store() { return rt_.store(); }
  // Runs a frame and tells whether it asked for scene `name` (headless tests have no content,
  // so the load itself is refused and logged, and the screen stays).
  bool loads(const std::string& name) {
    rt_.step();
    return rt_.log().contains("scene '" + name + "'");
  }
  void videoCompleted() { AdsSequence::onRewardedVideoAdCompletedEvent(rt_).raise(); }
};

}  // namespace sniper::testing
