// The scene look: the sky per runtime.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/runtime.h"
#include "platform/media/material.h"
#include "platform/media/scene_look.h"

namespace sniper::media {
namespace {

using engine::Runtime;

// Sets the sky on one of two living runtimes and reads both: the setting belongs to each runtime's
// SceneLook service, and without one the sky is null.
TEST(SceneLookSky, TheSkyIsSetAndReadPerRuntime) {
  Runtime a, b;
  EXPECT_EQ(a.service<SceneLook>().skybox(), nullptr);
  auto dusk = std::make_shared<Material>("Dusk");
  a.service<SceneLook>().setSkybox(dusk);
  EXPECT_EQ(a.service<SceneLook>().skybox(), dusk);
  EXPECT_EQ(b.service<SceneLook>().skybox(), nullptr);
}

}  // namespace
}  // namespace sniper::media
