// The character controller: grounding, walls, ignored colliders and push-out.
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace sniper::physics {
namespace {

using engine::GameObject;
using engine::Vec3;
using testing::ContactLog;
using testing::PhysicsTest;
using testing::errors;

class CharacterTest : public PhysicsTest {
 protected:
  // The capsule reaches 1 unit below its centre, so standing on the ground means y = 1. Starting
  // at 1.5 leaves the feet 0.5 up, which is why each test begins ungrounded.
  void SetUp() override {
    ground();
    box(object("Wall", {5, 1, 0}), {1, 4, 40});  // its face at x = 4.5
    cc.radius = 0.5f;
    cc.height = 2;
    player.setTag("Player");
  }
  GameObject& player = object("Player", {0, 1.5f, 0});
  CharacterController& cc = player.addComponent<CharacterController>();
  Vec3 at() const { return player.transform().position(); }
};

TEST_F(CharacterTest, FallingOntoTheGroundStopsAndGrounds) {
  EXPECT_FALSE(cc.isGrounded());
  // Only 0.5 of the 2 units asked for are free, so the move ends at the ground and reports Below
  // alone.
  const uint8_t flags = cc.move({0, -2, 0});
  EXPECT_EQ(flags, CharacterController::Below);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(at().y, 1, 0.02f);
  cc.move({0, -0.1f, 0});
  EXPECT_NEAR(at().y, 1, 0.02f);
  EXPECT_TRUE(cc.isGrounded());
  cc.move({0, 1, 0});
  EXPECT_FALSE(cc.isGrounded());
}

TEST_F(CharacterTest, AWallStopsItAndAnAngledMoveSlidesAlongTheWall) {
  cc.move({0, -0.6f, 0});  // stand on the ground
  // The wall's face at 4.5 less the radius of 0.5 stops the centre at x = 4.
  const uint8_t flags = cc.move({10, 0, 0});
  EXPECT_EQ(flags, CharacterController::Sides);
  EXPECT_NEAR(at().x, 4, 0.02f);
  cc.move({3, 0, 3});
  EXPECT_NEAR(at().x, 4, 0.02f);
  EXPECT_NEAR(at().z, 3, 0.02f);
  EXPECT_NEAR(at().y, 1, 0.02f);  // walking along the ground does not catch on it
}

TEST_F(CharacterTest, PassesThroughIgnoredCollidersAndTriggersButTriggersSeeIt) {
  GameObject& zone = object("Zone", {2, 1, 0});
  box(zone, {1, 2, 1}).isTrigger = true;
  ContactLog& zoneLog = zone.addComponent<ContactLog>();
  world.ignoreCollision(cc, *rt.findByPath("/Wall")->getComponent<BoxCollider>());
  // This ends inside the zone, which spans x = 1.5 to 2.5. The later move of 8 crosses the ignored
  // wall and ends at 2 + 8 = 10.
  cc.move({2, 0, 0});
  steps(1);
  EXPECT_NEAR(at().x, 2, 1e-4f);
  EXPECT_EQ(zoneLog.count("enter Player"), 1u);
  ASSERT_FALSE(zoneLog.others.empty());
  EXPECT_TRUE(zoneLog.others.front()->gameObject().compareTag("Player"));
  cc.move({8, 0, 0});
  EXPECT_NEAR(at().x, 10, 1e-4f);
}

TEST_F(CharacterTest, APenetratingStartIsPushedOutAndADisabledControllerDoesNotMove) {
  player.transform().setPosition({0, 0.8f, 0});  // sunk 0.2 into the ground
  cc.move({0, 0, 0.5f});
  EXPECT_NEAR(at().y, 1, 0.02f);
  cc.setEnabled(false);
  // A disabled controller reports no contact and keeps its place; x is still 0 because the earlier
  // move went along z only.
  EXPECT_EQ(cc.move({5, 0, 0}), CharacterController::None);
  EXPECT_NEAR(at().x, 0, 1e-4f);
}

}  // namespace
}  // namespace sniper::physics
