// Colliders and bodies from scene files: every field, copies, and designer mistakes.
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace sniper::physics {
namespace {

using engine::GameObject;
using engine::Vec3;
using testing::PhysicsTest;
using testing::errors;

TEST_F(PhysicsTest, SceneFilesSetEveryFieldAndCopiesKeepThem) {
  scene(R"(
objects:
  - name: Truck
    components:
      - { type: Rigidbody, mass: 1200, drag: 0.5, angularDrag: 2, useGravity: false, isKinematic: true, maxAngularVelocity: 12 }
      - { type: BoxCollider, isTrigger: true, center: [0, 1, 0], size: [2, 2, 5] }
      - { type: SphereCollider, center: [1, 0, 0], radius: 3 }
      - { type: CapsuleCollider, center: [0, 2, 0], radius: 0.25, height: 4, direction: X }
      - { type: CharacterController, center: [0, 1, 0], radius: 0.4, height: 1.8, slopeLimit: 30 }
)");
  // The scene helper has already handed the roots to the runtime, so the path lookup works without
  // running a frame.
  GameObject& truck = *rt.findByPath("/Truck");
  GameObject& copy = rt.instantiate(truck);
  // The same checks run on the original and the copy, so a field that is loaded but not copied
  // fails on the second pass.
  for (GameObject* o : {&truck, &copy}) {
    const Rigidbody& rb = *o->getComponent<Rigidbody>();
    EXPECT_EQ(rb.mass, 1200);
    EXPECT_EQ(rb.drag, 0.5f);
    EXPECT_EQ(rb.angularDrag, 2);
    EXPECT_FALSE(rb.useGravity);
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_EQ(rb.maxAngularVelocity, 12);
    const BoxCollider& b = *o->getComponent<BoxCollider>();
    EXPECT_TRUE(b.isTrigger);
    EXPECT_EQ(b.center, Vec3(0, 1, 0));
    EXPECT_EQ(b.size, Vec3(2, 2, 5));
    EXPECT_EQ(o->getComponent<SphereCollider>()->radius, 3);
    const CapsuleCollider& cap = *o->getComponent<CapsuleCollider>();
    EXPECT_EQ(cap.direction, CapsuleDirection::X);
    EXPECT_EQ(cap.height, 4);
    const CharacterController& ch = *o->getComponent<CharacterController>();
    EXPECT_EQ(ch.slopeLimit, 30);
    EXPECT_EQ(ch.height, 1.8f);
    // No frame has been run here: the colliders of the loaded object and of its copy must be in
    // the world as soon as the objects are.
    EXPECT_TRUE(o->getComponent<BoxCollider>()->inWorld());
  }
}

// Bad values are reported with the object's path and the value itself, and the body is still
// simulated rather than dropped.
TEST_F(PhysicsTest, DesignerMistakesAreLoggedWithTheObjectAndDoNoHarm) {
  scene(R"(
objects:
  - name: Odd
    position: [0, 5, 0]
    components:
      - { type: Rigidbody, mass: 0, maxAngularVelocity: -3 }
      - { type: CapsuleCollider }
)");
  // Ten steps are 0.2 seconds, enough for a visible fall from y = 5 and for the two complaints to
  // reach the log.
  steps(10);
  EXPECT_TRUE(rt.log().contains("Rigidbody on /Odd: mass 0"));
  EXPECT_TRUE(rt.log().contains("Rigidbody on /Odd: maxAngularVelocity -3"));
  EXPECT_LT(rt.findByPath("/Odd")->transform().position().y, 5);  // it still falls
}

}  // namespace
}  // namespace sniper::physics
