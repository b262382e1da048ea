// ShakeObject: the decaying shake around the saved rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "view/shake_object.h"

namespace sniper {
namespace {

using engine::Vec3;

class ShakeTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;
  // The extra fields are pasted straight after the type inside a YAML flow map, so they must begin
  // with a comma. One step has already run when the component is returned.
  ShakeObject& load(const std::string& fields = "") {
    testing::addScene(rt_, "objects: [{ name: Cam, rotation: [0, 90, 0], components: [{ type: ShakeObject" + fields + " }] }]");
    rt_.step();
    return *rt_.findByPath("/Cam")->getComponent<ShakeObject>();
  }
  engine::Quat rotation() { return rt_.findByPath("/Cam")->transform().rotation(); }
};

TEST_F(ShakeTest, ItJittersAroundTheSavedRotationAndStopsWhenTheIntensityIsUsedUp) {
  ShakeObject& shake = load();
  const engine::Quat origin = rotation();
  rt_.runFrames(10);
  EXPECT_EQ(rotation(), origin);  // idle until told
  shake.Shake();
  bool moved = false;
  for (int frame = 0; frame < 150; ++frame) {
    // Read before the step, because the step lowers the intensity. The first frame has 0.1 * 0.3 =
    // 0.03, which lets the dot product fall to about 0.88.
    const float limit = 0.1f * shake.temp_shake_intensity;
    rt_.step();
    const engine::Quat q = rotation();
    moved = moved || q != origin;
    // Each component strays by at most a tenth of the intensity (before normalising).
    EXPECT_GT(std::abs(glm::dot(q, origin)), 1 - 4 * limit - 1e-3f);
  }
  EXPECT_TRUE(moved);
  EXPECT_LE(shake.temp_shake_intensity, 1e-4f);  // 0.3 less 0.002 a frame for 150 frames
  const engine::Quat last = rotation();
  rt_.runFrames(30);
  EXPECT_EQ(rotation(), last);  // the last shaken rotation stays
}

// Thirty frames make half a second and use up 30 * 0.002 = 0.06 of the intensity. About 0.24 is
// left, so it must be the duration that ended the shake.
TEST_F(ShakeTest, ItStopsAtItsDuration) {
  ShakeObject& shake = load(", ShakeDuration: 0.5");
  shake.Shake();
  rt_.runFrames(30);
  const engine::Quat last = rotation();
  EXPECT_NEAR(shake.currentTime, 0.5f, 1e-4);
  rt_.runFrames(10);
  EXPECT_EQ(rotation(), last);
  EXPECT_GT(shake.temp_shake_intensity, 0.2f);
}

TEST_F(ShakeTest, ANewShakeStartsFromTheCurrentRotationAtFullIntensity) {
  ShakeObject& shake = load();
  shake.Shake();
  rt_.runFrames(40);
  // Turning the camera from 90 to 180 degrees tells the two origins apart: y and w were both about
  // 0.707 and are now about 1 and 0 in size. A shake that kept its old origin would fail the
  // checks below.
  rt_.findByPath("/Cam")->transform().setEulerAngles({0, 180, 0});
  shake.Shake();
  EXPECT_FLOAT_EQ(shake.temp_shake_intensity, 0.3f);
  EXPECT_EQ(shake.currentTime, 0);
  const engine::Quat now = rotation();
  // The saved rotation is stored in x, y, z, w order, so index 1 is y and index 3 is w.
  EXPECT_NEAR(shake.originRotation[1], now.y, 1e-6);
  EXPECT_NEAR(shake.originRotation[3], now.w, 1e-6);
  rt_.step();
  EXPECT_GT(std::abs(glm::dot(rotation(), now)), 0.99f);
}

}  // namespace
}  // namespace sniper
