#pragma once
// A runtime with the skies and skins the decorative components' scenes name, and a loader for
// those scenes.
#include <gtest/gtest.h>

#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/media/animation.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"
#include "platform/media/scene_look.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "view/material_changer.h"

namespace sniper::testing {

class DecorativeTest : public ::testing::Test {
 protected:
  DecorativeTest() {
    for (const char* name : {"Day", "Dusk", "Skin A", "Skin B", "Original"})
      rt.assets().add(std::make_shared<media::Material>(name));
  }
  void load(const std::string& yaml) {
    for (auto& root : engine::SceneLoader(rt).buildFrom(YAML::Load(yaml), "test.yaml")) rt.addRoot(std::move(root));
  }
  engine::GameObject& at(const char* path) { return *rt.findByPath(path); }
  void runSeconds(double s) { rt.runFrames(static_cast<int>(s * 60 + 0.5)); }

  engine::Runtime rt;
};

}  // namespace sniper::testing
