// The physics world: bodies fall and rest, colliders follow their transforms, pairs and layers are ignored.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/physics_fixture.h"
#include "support/case_printer.h"

namespace sniper::physics {
namespace {

using engine::GameObject;
using engine::Vec3;
using testing::ContactLog;
using testing::PhysicsTest;
using testing::errors;

// ---- falling and resting ----

using ::sniper::testing::PrintTo;  // cases print as their names

// One collider shape per row. The expected height is that of the object's pivot, so it equals the
// distance from the pivot down to the collider's lowest point, after scaling.
struct RestCase {
  const char* name;
  const char* collider;  // scene text of the falling object's collider
  Vec3 scale;
  float restY;  // where the object comes to rest on a slab whose top is at 0
};

class RestTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestTest, AFallingBodyComesToRestOnTopOfTheGround) {
  const RestCase& c = GetParam();
  ground();
  // The body is described as scene text so that a row can name any collider type with its own
  // fields and the test needs no branch per shape.
  scene(std::string("objects:\n") +
        "  - name: Crate\n"
        "    position: [0, 4, 0]\n"
        "    scale: [" + std::to_string(c.scale.x) + ", " + std::to_string(c.scale.y) + ", " +
        std::to_string(c.scale.z) + "]\n"
        "    components:\n"
        "      - { type: Rigidbody, mass: 2 }\n"
        "      - " + c.collider + "\n");
  GameObject& crate = *rt.findByPath("/Crate");
  // 250 steps of 0.02 s are 5 s. The longest drop, 4.5 units for the box off centre, takes under 1
  // s, so the rest is time for bouncing and settling.
  steps(250);
  EXPECT_NEAR(crate.transform().position().y, c.restY, 0.02f) << c.name;
  // Height is zeroed out here, so only sideways drift counts; a shape that landed and then rolled
  // away fails.
  EXPECT_LT(glm::length(Vec3(crate.transform().position().x, 0, crate.transform().position().z)), 0.1f) << c.name;
  EXPECT_LT(glm::length(crate.getComponent<Rigidbody>()->velocity()), 0.05f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestTest,
    ::testing::Values(RestCase{"box", "{ type: BoxCollider, size: [1, 1, 1] }", {1, 1, 1}, 0.5f},
                      RestCase{"scaled box", "{ type: BoxCollider, size: [1, 1, 1] }", {2, 2, 2}, 1.0f},
                      RestCase{"box off centre", "{ type: BoxCollider, center: [0, 1, 0], size: [1, 1, 1] }",
                               {1, 1, 1}, -0.5f},
                      RestCase{"sphere", "{ type: SphereCollider, radius: 0.25 }", {1, 1, 1}, 0.25f},
                      RestCase{"standing capsule", "{ type: CapsuleCollider, radius: 0.5, height: 3 }", {1, 1, 1},
                               1.5f},
                      RestCase{"lying capsule", "{ type: CapsuleCollider, radius: 0.5, height: 3, direction: Z }",
                               {1, 1, 1}, 0.5f}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "box off centre" becomes
      // box_off_centre.
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST_F(PhysicsTest, ADynamicBodyWritesItsPoseBackEachStepAndIsPlacedWhereGameCodePutsIt) {
  GameObject& crate = object("Crate", {0, 10, 0});
  box(crate, {1, 1, 1});
  Rigidbody& rb = body(crate);
  steps(10);
  const float fallen = crate.transform().position().y;
  EXPECT_LT(fallen, 10);
  // Free fall for 10 steps of 0.02 s: v = g t.
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.2f, 0.01f);

  crate.transform().setPosition({5, 20, 0});  // game code moves it: it keeps falling from there
  // The body already falls at about 1.96 units a second and gains 0.2 in this step, so it drops
  // about 0.04 and ends near 19.96, within the bounds below.
  steps(1);
  EXPECT_NEAR(crate.transform().position().x, 5, 1e-4f);
  EXPECT_LT(crate.transform().position().y, 20);
  EXPECT_GT(crate.transform().position().y, 19.9f);
}

TEST_F(PhysicsTest, AStaticColliderFollowsItsTransformAndWhatRestsOnItFollowsDown) {
  BoxCollider& floor = ground();
  GameObject& crate = object("Crate", {0, 1, 0});
  box(crate, {1, 1, 1});
  Rigidbody& rb = body(crate);
  steps(200);  // long enough to fall asleep
  ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  // Sleep is checked first because the next part depends on it: moving the slab has to wake a body
  // that the simulation has stopped updating.
  EXPECT_TRUE(rb.isSleeping());

  floor.transform().setPosition({0, -3.5f, 0});
  steps(150);
  // The slab moved to -3.5 has its top at -3, and the crate's half height of 0.5 puts its centre
  // at -2.5. A crate left asleep would still hang at 0.5.
  EXPECT_NEAR(crate.transform().position().y, -2.5f, 0.02f);
}

TEST_F(PhysicsTest, ADisabledColliderTakesNoPartUntilEnabledAgain) {
  BoxCollider& floor = ground();
  floor.setEnabled(false);
  GameObject& crate = object("Crate", {0, 1, 0});
  box(crate, {1, 1, 1});
  body(crate);
  // 0.6 s of free fall is about 1.8 units, so the crate goes from 1 to about -0.8; a working floor
  // would have held it at 0.5.
  steps(30);
  EXPECT_LT(crate.transform().position().y, 0);

  // By now the crate is level with the slab, so it is lifted clear before the floor comes back.
  // Otherwise the two would start out overlapping and the landing would not be tested.
  crate.transform().setPosition({0, 3, 0});
  floor.setEnabled(true);
  steps(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

// ---- ignoring ----

enum class Ignore { Pair, Layers, PairAfterLanding };
void PrintTo(Ignore i, std::ostream* os) {
  *os << (i == Ignore::Pair ? "Pair" : i == Ignore::Layers ? "Layers" : "PairAfterLanding");
}

class IgnoreTest : public PhysicsTest, public ::testing::WithParamInterface<Ignore> {};

// The same fall is made harmless in three ways, by pair, by layers, and by pair once contact
// already exists. The crate must drop through and the ground's log must stay empty each time.
TEST_P(IgnoreTest, AnIgnoredPairPassesThroughWithoutEvents) {
  BoxCollider& floor = ground();
  floor.gameObject().setLayer(4);
  ContactLog& groundLog = floor.gameObject().addComponent<ContactLog>();
  GameObject& crate = object("Crate", {0, 2, 0});
  crate.setLayer(9);
  BoxCollider& crateBox = box(crate, {1, 1, 1});
  body(crate);
  steps(1);  // both in the world
  if (GetParam() == Ignore::Pair) world.ignoreCollision(floor, crateBox);
  if (GetParam() == Ignore::Layers) world.ignoreLayerCollision(9, 4);
  if (GetParam() == Ignore::PairAfterLanding) {
    steps(200);
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    // The landing was a real contact, so its events are dropped; whatever is logged from here on,
    // even the end of that contact, fails the test.
    groundLog.events.clear();
    // The arguments are swapped compared with the Pair case, so the order of the two colliders
    // must not matter.
    world.ignoreCollision(crateBox, floor);
  }
  // 2 s of free fall is almost 20 units, far past the limit of -2 from either starting height.
  // After a landing the resting crate also has to start moving again by itself.
  steps(100);
  EXPECT_LT(crate.transform().position().y, -2);
  EXPECT_TRUE(groundLog.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, IgnoreTest, ::testing::Values(Ignore::Pair, Ignore::Layers, Ignore::PairAfterLanding),
                         [](const ::testing::TestParamInfo<Ignore>& info) {
                           switch (info.param) {
                             case Ignore::Pair:
                               return std::string("Pair");
                             case Ignore::Layers:
                               return std::string("Layers");
                             case Ignore::PairAfterLanding:
                               return std::string("PairAfterLanding");
                           }
                           // Reached only by a value outside the enum; without it the lambda could
                           // end with no return value.
                           return std::string("Unknown");
                         });

TEST_F(PhysicsTest, IgnoringIsUndoneAndForgottenWhenAColliderLeaves) {
  BoxCollider& floor = ground();
  GameObject& crate = object("Crate", {0, 2, 0});
  BoxCollider& crateBox = box(crate, {1, 1, 1});
  body(crate);
  steps(1);
  world.ignoreCollision(floor, crateBox);
  EXPECT_TRUE(world.collisionIgnored(crateBox, floor));
  world.ignoreCollision(floor, crateBox, false);
  EXPECT_FALSE(world.collisionIgnored(crateBox, floor));
  // The crate began at 2 and is still above the slab when the ignoring is undone, so it must land
  // as usual.
  steps(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

  world.ignoreCollision(floor, crateBox);
  // Disabling takes the collider out of the world and the ignored pair goes with it, so enabling
  // it again starts with a clean slate and the caller has to ignore the pair anew.
  crateBox.setEnabled(false);
  crateBox.setEnabled(true);
  EXPECT_FALSE(world.collisionIgnored(crateBox, floor));

  // Layer 40 is out of range, so the call is refused with a log message.
  world.ignoreLayerCollision(3, 40);
  EXPECT_TRUE(rt.log().contains("layers are 0 to 31"));
  world.ignoreLayerCollision(3, 7);
  // Layer pairs are symmetric: set as 3 and 7, they are read as 7 and 3, and below they are
  // cleared in one order and read in the other.
  EXPECT_TRUE(world.layerCollisionIgnored(7, 3));
  world.ignoreLayerCollision(7, 3, false);
  EXPECT_FALSE(world.layerCollisionIgnored(3, 7));
}

}  // namespace
}  // namespace sniper::physics
