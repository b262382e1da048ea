// The iron sights: the scope image, the calls it makes when the image shows, and the camera's
// field of view easing toward the weapon's zoom and back.
#include "platform/kits/iron_sights.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/kits/player_controller.h"
#include "platform/media/camera.h"

namespace sniper::kits {
namespace {

// Loads a small player scene and checks what zooming does to the scope image and to the camera's
// field of view. zoom() switches the image at once, while the field of view moves a little in each
// later frame, so the tests on it run frames before they read it. The Counter object stands in for
// a listener: the onScopeShown call switches it off, which makes a run of the calls visible.
class IronSightsTest : public ::testing::Test {
 protected:
  IronSightsTest() {
    const char* scene = R"(objects:
  - name: Player
    components:
      - { type: PlayerController, scopeImage: /Scope }
      - type: IronSights
        normalFieldOfView: 60
        zoomSpeed: 120
        onScopeShown: [{ target: /Counter, call: SetActive, arg: false }]
    children:
      - { name: Camera, tag: MainCamera, components: [{ type: Camera, fieldOfView: 60 }] }
      - name: Weapons
        components: [{ type: WeaponManager, weaponOrder: [/Player/Weapons/Rifle] }]
        children:
          - { name: Rifle, components: [{ type: Weapon, zoomFieldOfView: 20 }] }
  - { name: Scope, active: false }
  - { name: Counter }
)";
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "sights.yaml")) rt_.addRoot(std::move(root));
    // One frame runs before the test body, so the components are started before the first zoom().
    rt_.step();
  }
  IronSights& sights() { return *rt_.findByPath("/Player")->getComponent<IronSights>(); }
  float fieldOfView() { return rt_.findByPath("/Player/Camera")->getComponent<media::Camera>()->fieldOfView(); }

  engine::Runtime rt_;
};

TEST_F(IronSightsTest, ZoomingInShowsTheScopeAndRunsItsCallsOnlyWhenItWasHidden) {
  sights().zoom(true);
  EXPECT_TRUE(rt_.findByPath("/Scope")->activeSelf());
  EXPECT_FALSE(rt_.findByPath("/Counter")->activeSelf());
  // Switched back on by hand: if the second zoom(true) ran the calls again, Counter would go off
  // once more.
  rt_.findByPath("/Counter")->setActive(true);
  sights().zoom(true);
  EXPECT_TRUE(rt_.findByPath("/Counter")->activeSelf());
  sights().zoom(false);
  EXPECT_FALSE(rt_.findByPath("/Scope")->activeSelf());
}

TEST_F(IronSightsTest, TheFieldOfViewEasesAtItsSpeedOnScaledTime) {
  sights().zoom(true);
  rt_.runFrames(10);  // 2 degrees a frame
  // 120 degrees a second is 2 a frame at 60 frames a second, so 10 frames take the view from 60 to
  // 40.
  EXPECT_NEAR(fieldOfView(), 40, 1e-3);
  // With time scale 0 the frames still run but no scaled time passes, so the view must stay at 40.
  rt_.time().setTimeScale(0);
  rt_.runFrames(10);
  EXPECT_NEAR(fieldOfView(), 40, 1e-3);
  rt_.time().setTimeScale(1);
  rt_.runFrames(20);
  // 20 frames could cover 40 degrees, yet 20 remain; the view stops exactly at the weapon's zoom
  // instead of passing it.
  EXPECT_FLOAT_EQ(fieldOfView(), 20);
  sights().zoom(false);
  // The way back is 40 degrees, or 20 frames; the 10 extra show that it holds at the normal view.
  rt_.runFrames(30);
  EXPECT_FLOAT_EQ(fieldOfView(), 60);
}

}  // namespace
}  // namespace sniper::kits
