// The straight bullet: a fixed step a frame, a ten-second life, and cubes it takes with it.
#include "world/bullet.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"

namespace sniper {
namespace {

// Loads a small scene, steps the runtime by whole frames and reads back where the shot is or
// whether an object still exists. The yaw of 90 degrees turns the shot's travel onto +x, so it
// meets the untagged-looking crate at 1.5 before the cube at 3, and distances can be checked on x
// alone.
class StraightBulletTest : public ::testing::Test {
 protected:
  void load() {
    const char* scene = R"(objects:
  - name: Shot
    rotation: [0, 90, 0]
    components:
      - { type: Bullet }
      - { type: SphereCollider, radius: 0.1 }
      - { type: Rigidbody, isKinematic: true }
  - name: Cube
    position: [3, 0, 0]
    components: [{ type: BoxCollider, isTrigger: true, size: [0.5, 2, 2] }]
  - name: Crate
    position: [1.5, 0, 0]
    components: [{ type: BoxCollider, isTrigger: true, size: [0.5, 2, 2] }]
)";
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "bullet.yaml")) rt_.addRoot(std::move(root));
  }

  engine::Runtime rt_;
};

TEST_F(StraightBulletTest, MovesATenthOfAUnitEveryFrameWhateverTheFrameLasts) {
  load();
  rt_.runFrames(5);
  EXPECT_NEAR(rt_.findByPath("/Shot")->transform().position().x, 0.5, 1e-4);
  rt_.time().setTimeScale(0.1);  // slow motion changes nothing
  rt_.runFrames(5);
  EXPECT_NEAR(rt_.findByPath("/Shot")->transform().position().x, 1.0, 1e-4);
}

TEST_F(StraightBulletTest, EnteringACubeDestroysBothButOtherTriggersNothing) {
  load();
  // At 0.1 a frame the shot is at x 2.0 here: past the crate's far face at 1.75 and still short of
  // the cube's near face at 2.75.
  rt_.runFrames(20);  // through the crate
  EXPECT_TRUE(rt_.findByPath("/Crate"));
  ASSERT_TRUE(rt_.findByPath("/Shot"));
  // Another 15 frames would take it to 3.5. With a radius of 0.1 it touches the cube once its
  // centre passes 2.65, well inside that span.
  rt_.runFrames(15);
  EXPECT_FALSE(rt_.findByPath("/Cube"));
  EXPECT_FALSE(rt_.findByPath("/Shot"));
}

TEST_F(StraightBulletTest, GoesTenSecondsAfterItIsCreated) {
  load();
  // Left active, the cube would end the shot after some 27 frames, long before its lifetime could.
  rt_.findByPath("/Cube")->setActive(false);
  // At 60 frames a second ten seconds is 600 frames, so the two checks, at 597 and 602, bracket
  // the end with a little room for rounding.
  rt_.runFrames(597);
  EXPECT_TRUE(rt_.findByPath("/Shot"));
  rt_.runFrames(5);
  EXPECT_FALSE(rt_.findByPath("/Shot"));
}

}  // namespace
}  // namespace sniper
