// Transforms: world and local values through rotated and scaled parents, re-parenting, turning
// and Euler angles (applied about z, then x, then y; read back in [0, 360)).
#include <gtest/gtest.h>

#include "../param_names.h"

#include "platform/engine/runtime.h"

namespace sniper::engine {
namespace {

constexpr float kEps = 1e-4f;
constexpr float kDegreeEps = 2e-3f;  // float rotations carry about 1e-3 degree of error

// Compares the parts one by one, so a failure names the axis that is off.
void expectNear(Vec3 actual, Vec3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps) << "x";
  EXPECT_NEAR(actual.y, expected.y, eps) << "y";
  EXPECT_NEAR(actual.z, expected.z, eps) << "z";
}

// Same rotation (q and -q are one rotation).
void expectSameRotation(Quat actual, Quat expected) {
  // For unit quaternions the dot product is 1 or -1 when they stand for the same rotation, so the
  // sign is dropped before comparing.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, kEps);
}

// Angles are in degrees, given as x, y, z whatever the order in which they are applied.
Quat euler(float x, float y, float z) { return quatFromEuler({x, y, z}); }

TEST(Transform, ChildOfARotatedScaledParent) {
  Runtime rt;
  Transform& parent = rt.createObject("P").transform();
  Transform& child = rt.createObject("C", &parent.gameObject()).transform();
  parent.setLocalPosition({1, 2, 3});
  parent.setLocalRotation(euler(0, 90, 0));
  parent.setLocalScale(Vec3(2));
  child.setLocalPosition({1, 0, 0});
  child.setLocalRotation(euler(0, 90, 0));
  // The parent's +x points along world -z; two units per local unit.
  expectNear(child.position(), {1, 2, 1});
  // Both turns are about y, so they add up: 90 + 90 = 180.
  expectSameRotation(child.rotation(), euler(0, 180, 0));
  expectNear(child.forward(), {0, 0, -1});
  expectNear(child.lossyScale(), Vec3(2));

  // The way back: the new place is 4 along world +z from the parent. That is the parent's -x, and
  // at two units per local unit it gives -2.
  child.setPosition({1, 2, 7});
  expectNear(child.localPosition(), {-2, 0, 0});
  // A world rotation of zero under a parent turned by 90 has to be stored as -90.
  child.setRotation(euler(0, 0, 0));
  expectSameRotation(child.localRotation(), euler(0, -90, 0));
}

// The stretch belongs to the grandparent and lies along its own x, not along an axis of the turned
// object. Folding scale and rotation into one value per object in the wrong order would stretch
// the wrong axis.
TEST(Transform, NonUniformScaleAboveARotatedParentStretchesAlongTheScaledAxis) {
  Runtime rt;
  Transform& stretched = rt.createObject("S").transform();
  Transform& turned = rt.createObject("T", &stretched.gameObject()).transform();
  Transform& tip = rt.createObject("Tip", &turned.gameObject()).transform();
  stretched.setLocalScale({2, 1, 1});
  turned.setLocalRotation(euler(0, 90, 0));
  tip.setLocalPosition({0, 0, 1});
  // The tip sits one unit along the turned object's forward, world +x, which is stretched.
  expectNear(tip.position(), {2, 0, 0});
  // World 4 is divided by the stretch of 2, so the tip's local z becomes 2.
  tip.setPosition({4, 0, 0});
  expectNear(tip.localPosition(), {0, 0, 2});
  expectNear(turned.transformPoint({0, 0, 1}), {2, 0, 0});
  expectNear(turned.inverseTransformPoint({2, 0, 0}), {0, 0, 1});
}

TEST(Transform, ReparentingKeepsWorldValuesOrLocalValues) {
  Runtime rt;
  Transform& parent = rt.createObject("P").transform();
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalRotation(euler(0, 90, 0));
  parent.setLocalScale(Vec3(2));

  Transform& kept = rt.createObject("World").transform();
  kept.setLocalPosition({1, 2, 3});
  kept.setLocalRotation(euler(0, 45, 0));
  // With true the world values stay and the local ones are worked out anew. The offset from the
  // parent is (-9, 2, 3); turned back by 90 about y and halved, it is (-1.5, 1, -4.5), and the
  // local scale becomes 0.5.
  kept.setParent(&parent, true);
  expectNear(kept.position(), {1, 2, 3});
  expectSameRotation(kept.rotation(), euler(0, 45, 0));
  expectNear(kept.lossyScale(), Vec3(1));

  Transform& local = rt.createObject("Local").transform();
  local.setLocalPosition({1, 2, 3});
  local.setLocalRotation(euler(0, 45, 0));
  // With false the local values stay, so the object moves with its new parent: its turn becomes 90
  // + 45 = 135.
  local.setParent(&parent, false);
  expectNear(local.localPosition(), {1, 2, 3});
  expectNear(local.position(), parent.transformPoint({1, 2, 3}));
  expectSameRotation(local.rotation(), euler(0, 135, 0));

  // Detaching with the world values kept must undo the halved local scale, which returns to 1.
  kept.setParent(nullptr, true);
  expectNear(kept.position(), {1, 2, 3});
  expectNear(kept.localScale(), Vec3(1));
}

TEST(Transform, LookAtTurnsForwardToTheTargetWithUpAboveTheHorizon) {
  Runtime rt;
  Transform& t = rt.createObject("Eye").transform();
  t.setPosition({1, 1, 1});
  t.lookAt({1, 1, -9});
  expectNear(t.forward(), {0, 0, -1});
  expectNear(t.up(), {0, 1, 0});
  // The offset to the target is (3, 4, 0), of length 5, which gives the direction (0.6, 0.8, 0).
  t.lookAt({4, 5, 1});
  expectNear(t.forward(), {0.6f, 0.8f, 0});
  EXPECT_GT(t.up().y, 0);
  EXPECT_NEAR(glm::dot(t.right(), Vec3(0, 1, 0)), 0, kEps);  // no roll
  t.lookAt({1, 9, 1});  // straight up: forward is still exact, nothing degenerates
  expectNear(t.forward(), {0, 1, 0});
  // Looking along the world's up leaves no cross product to take a right axis from. Normalising
  // that zero vector would fill the rotation with NaN.
  EXPECT_FALSE(glm::any(glm::isnan(t.rotation())));
}

TEST(Transform, RotateAboutOwnAxesOrWorldAxes) {
  Runtime rt;
  Transform& self = rt.createObject("Self").transform();
  Transform& world = rt.createObject("World").transform();
  // After the roll the object's right is world +y and its forward is still +z, so the two kinds of
  // yaw below lead to different directions.
  for (Transform* t : {&self, &world}) t->setRotation(euler(0, 0, 90));  // rolled: own up is world -x
  // A yaw of 90 turns forward to where right was, and here that is world +y.
  self.rotate({0, 90, 0}, Space::Self);    // yaw about its own up
  // Forward goes from +z to +x. The object's right lies along the axis of this turn, so it stays
  // at +y.
  world.rotate({0, 90, 0}, Space::World);  // yaw about the world's up
  expectNear(self.forward(), {0, 1, 0});
  expectNear(world.forward(), {1, 0, 0});
  expectNear(world.right(), {0, 1, 0});
}

TEST(Transform, RotateAroundAWorldAxisThroughAPoint) {
  Runtime rt;
  Transform& t = rt.createObject("Orbiter").transform();
  t.setPosition({3, 1, 0});
  // The offset from the point is (1, 1, 0). A turn of 90 about y takes its x part to -z, giving
  // (0, 1, -1), and adding the point back gives (2, 1, -1). The object itself turns by the same
  // angle.
  t.rotateAround({2, 0, 0}, {0, 1, 0}, 90);
  expectNear(t.position(), {2, 1, -1});
  expectNear(t.forward(), {1, 0, 0});
  t.rotateAround({2, 0, 0}, {0, 0, 0}, 90);  // no axis: nothing moves
  expectNear(t.position(), {2, 1, -1});
}

// Which way one of the object's axes points after applying Euler angles.
struct AxisCase {
  Vec3 euler;
  // A pointer to the getter, so that each case picks the axis which shows its rotation best.
  Vec3 (Transform::*axis)() const;
  Vec3 expected;
};
// The axis is left out because a member function pointer has no readable form; the test's name
// tells which one it was.
void PrintTo(const AxisCase& c, std::ostream* os) {
  *os << "euler: (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")"
      << ", "
      << "expected: (" << c.expected.x << ", " << c.expected.y << ", " << c.expected.z << ")";
}

class EulerOrder : public ::testing::TestWithParam<AxisCase> {};

TEST_P(EulerOrder, AppliesZThenXThenY) {
  Runtime rt;
  Transform& t = rt.createObject("T").transform();
  t.setEulerAngles(GetParam().euler);
  expectNear((t.*GetParam().axis)(), GetParam().expected);
}

// The combined cases are chosen so that the wrong order gives another result. For (0, 90, 90), z
// first takes right to +y, where y leaves it; y first would end at -z. For (90, 90, 0), x first
// takes forward to -y, where it stays; y first would end at +x.
INSTANTIATE_TEST_SUITE_P(
    Transform, EulerOrder,
    ::testing::Values(AxisCase{{0, 90, 0}, &Transform::forward, {1, 0, 0}},    // yaw right
                      AxisCase{{90, 0, 0}, &Transform::forward, {0, -1, 0}},   // pitch down
                      AxisCase{{0, 0, 90}, &Transform::right, {0, 1, 0}},      // roll left
                      AxisCase{{0, 90, 90}, &Transform::right, {0, 1, 0}},     // z before y
                      AxisCase{{90, 0, 90}, &Transform::right, {0, 0, 1}},     // z before x
                      AxisCase{{90, 90, 0}, &Transform::forward, {0, -1, 0}},  // x before y
                      AxisCase{{-30, 90, 0}, &Transform::forward, {0.8660254f, 0.5f, 0}}),
    [](const ::testing::TestParamInfo<AxisCase>& info) {
      const AxisCase& c = info.param;
      // Any axis other than forward is named Right here, so a case with a third axis needs a name
      // of its own.
      return "Euler" + param_names::number(c.euler.x) + "_" + param_names::number(c.euler.y) + "_" +
             param_names::number(c.euler.z) + (c.axis == &Transform::forward ? "Forward" : "Right");
    });

struct ReadBack {
  Vec3 in;
  Vec3 out;
};
void PrintTo(const ReadBack& c, std::ostream* os) {
  *os << "in: (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")"
      << ", "
      << "out: (" << c.out.x << ", " << c.out.y << ", " << c.out.z << ")";
}

class EulerReadBack : public ::testing::TestWithParam<ReadBack> {};

TEST_P(EulerReadBack, ComesBackInZeroTo360) {
  Runtime rt;
  Transform& t = rt.createObject("T").transform();
  t.setLocalEulerAngles(GetParam().in);
  const Vec3 e = t.localEulerAngles();
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(e[i], 0.0f);
    // 360 itself is outside the range: a full turn has to read back as 0. A result a hair below
    // 360 would pass here but fail the comparison with 0 that follows.
    EXPECT_LT(e[i], 360.0f);
  }
  expectNear(e, GetParam().out, kDegreeEps);
  // The angles may come back as a different triple, as long as they describe the same rotation.
  expectSameRotation(quatFromEuler(e), quatFromEuler(GetParam().in));
}

// Whole turns drop out: -720.5 + 3 x 360 = 359.5. A pitch past 90 comes back as an equal triple
// with the pitch on the near side, so (100, 0, 0) reads (80, 180, 180). At a pitch of 90 or -90, y
// and z turn about the same axis and cannot be told apart; these cases expect the whole turn in y
// and 0 in z.
INSTANTIATE_TEST_SUITE_P(Transform, EulerReadBack,
                         ::testing::Values(ReadBack{{0, 0, 0}, {0, 0, 0}},
                                           ReadBack{{30, 45, 60}, {30, 45, 60}},
                                           ReadBack{{10, -20, -30}, {10, 340, 330}},
                                           ReadBack{{0, 360, 0}, {0, 0, 0}},
                                           ReadBack{{360, 360, 360}, {0, 0, 0}},
                                           ReadBack{{0, 450, 0}, {0, 90, 0}},
                                           ReadBack{{0, -720.5f, 0}, {0, 359.5f, 0}},
                                           ReadBack{{-45, 0, 0}, {315, 0, 0}},
                                           ReadBack{{100, 0, 0}, {80, 180, 180}},
                                           ReadBack{{90, 30, 0}, {90, 30, 0}},
                                           ReadBack{{-90, 30, 0}, {270, 30, 0}}),
                         [](const ::testing::TestParamInfo<ReadBack>& info) {
                           const Vec3& in = info.param.in;
                           return "Euler" + param_names::number(in.x) + "_" + param_names::number(in.y) + "_" +
                                  param_names::number(in.z);
                         });

TEST(Transform, WorldEulerAnglesIncludeTheParents) {
  Runtime rt;
  Transform& parent = rt.createObject("P").transform();
  Transform& child = rt.createObject("C", &parent.gameObject()).transform();
  parent.setEulerAngles({0, 300, 0});
  child.setLocalEulerAngles({0, 90, 0});
  // 300 + 90 = 390, which reads back as 30.
  expectNear(child.eulerAngles(), {0, 30, 0}, kDegreeEps);
  child.setEulerAngles({0, 0, 0});
  // To face world zero under a parent at 300, the child needs -300, which reads back as 60.
  expectNear(child.localEulerAngles(), {0, 60, 0}, kDegreeEps);
}

}  // namespace
}  // namespace sniper::engine
