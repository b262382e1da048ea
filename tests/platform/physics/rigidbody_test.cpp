// Rigid bodies: forces by mode, torque, the spin limit, explosions, the kinematic and gravity switches.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/physics/physics_fixture.h"
#include "support/case_printer.h"

namespace sniper::physics {
namespace {

using engine::GameObject;
using engine::Vec3;
using testing::PhysicsTest;
using testing::errors;

// ---- forces ----

struct ForceCase {
  // Printed as a number when a case fails, since the enum has no printer here.
  ForceMode mode;
  Vec3 velocity;  // after one step, for (10, 0, 0) on a 2 kg body without gravity
};
void PrintTo(const ForceCase& c, std::ostream* os) {
  *os << "mode: " << static_cast<int>(c.mode) << ", "
      << "velocity: (" << c.velocity.x << ", " << c.velocity.y << ", " << c.velocity.z << ")";
}

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, EachModeScalesByMassAndStepAsItSays) {
  GameObject& o = object("Puck", {0, 0, 0});
  ball(o, 0.5f);
  // The second argument turns gravity off, so the force under test is the only thing that moves
  // the puck.
  Rigidbody& rb = body(o, false);
  rb.mass = 2;
  // The mode decides whether the push is divided by the mass of 2 and whether it is spread over
  // the 0.02 s step. Reading after one step gives all four modes the same moment of comparison.
  rb.addForce({10, 0, 0}, GetParam().mode);
  steps(1);
  EXPECT_NEAR(rb.velocity().x, GetParam().velocity.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, {0.1f, 0, 0}},
                                           ForceCase{ForceMode::Acceleration, {0.2f, 0, 0}},
                                           ForceCase{ForceMode::Impulse, {5, 0, 0}},
                                           ForceCase{ForceMode::VelocityChange, {10, 0, 0}}),
                         [](const ::testing::TestParamInfo<ForceCase>& info) {
                           switch (info.param.mode) {
                             case ForceMode::Force:
                               return std::string("Force");
                             case ForceMode::Acceleration:
                               return std::string("Acceleration");
                             case ForceMode::Impulse:
                               return std::string("Impulse");
                             case ForceMode::VelocityChange:
                               return std::string("VelocityChange");
                           }
                           return std::string("Unknown");
                         });

TEST_F(PhysicsTest, TorqueSpinsADynamicBodyAboutItsAxis) {
  GameObject& o = object("Wheel", {0, 0, 0});
  ball(o, 0.5f);
  Rigidbody& rb = body(o, false);
  // Drag would slow the wheel during the 25 steps below and spoil the angle.
  rb.angularDrag = 0;
  rb.addTorque({0, 3, 0}, ForceMode::VelocityChange);
  // Read before a step is run: in this mode and in Impulse the spin changes within the call
  // itself.
  EXPECT_NEAR(rb.angularVelocity().y, 3, 1e-5f);
  // A ball's inertia is 2/5 m r^2 = 0.1: an impulse of 0.2 adds 2 radians a second.
  rb.addTorque({0, 0.2f, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb.angularVelocity().y, 5, 1e-4f);
  steps(25);  // half a second at 5 radians a second
  // 5 * 0.5 = 2.5 radians is less than half a turn, so the angle taken from the rotation is the
  // whole turn made.
  EXPECT_NEAR(glm::angle(o.transform().rotation()), 2.5f, 0.01f);
}

struct SpinCase {
  const char* name;
  std::optional<float> limit;  // the body's maxAngularVelocity; nullopt keeps the default
  float given;                 // radians a second about y
  float expected;              // after one step
};

void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class SpinLimitTest : public PhysicsTest, public ::testing::WithParamInterface<SpinCase> {};

// The spin is given in one impulse, so one step shows whether the limit is applied before the body
// turns, and fifty more show that the held speed neither creeps up nor fades.
TEST_P(SpinLimitTest, SpinIsHeldToTheBodysMaximum) {
  const SpinCase& c = GetParam();
  GameObject& o = object("Wheel", {0, 0, 0});
  ball(o, 0.5f);
  Rigidbody& rb = body(o, false);
  rb.angularDrag = 0;
  // An empty limit leaves the field alone, which is how the default of 7 gets tested; zero is a
  // real limit and not a way to say "none".
  if (c.limit) rb.maxAngularVelocity = *c.limit;
  // A ball's inertia is 0.1: the impulse gives `given` radians a second at once.
  rb.addTorque({0, 0.1f * c.given, 0}, ForceMode::Impulse);
  steps(1);
  EXPECT_NEAR(glm::length(rb.angularVelocity()), c.expected, 1e-3f);
  // The rotation must follow the held speed and not the given one: with 1440 asked and 7 allowed,
  // the wheel turns 0.14 radians in the step instead of 28.8.
  EXPECT_NEAR(glm::angle(o.transform().rotation()), c.expected * engine::Time::kFixedStep, 5e-3f);  // turned at that rate
  steps(50);
  EXPECT_NEAR(glm::length(rb.angularVelocity()), c.expected, 1e-3f);
}

// The rows cover a spin far over the default, one under it, one over the default but under a
// raised limit of 50, and a limit of zero that cancels the spin.
INSTANTIATE_TEST_SUITE_P(Limits, SpinLimitTest,
                         ::testing::Values(SpinCase{"DefaultSevenRadiansASecond", std::nullopt, 1440, 7},
                                           SpinCase{"BelowTheLimitUntouched", std::nullopt, 5, 5},
                                           SpinCase{"ARaisedLimit", 50, 40, 40},
                                           SpinCase{"ZeroHoldsItStill", 0, 5, 0}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SpinFromAContactIsHeldToo) {
  ground();
  // A long bar dropped on its end topples; whatever spin the contact gives stays under 2.
  GameObject& bar = object("Bar", {0, 3, 0});
  // The tilt of 10 degrees makes sure the bar falls over; upright it could stay balanced on its
  // end.
  bar.transform().setEulerAngles({10, 0, 0});
  box(bar, {0.2f, 4, 0.2f});
  Rigidbody& rb = body(bar);
  rb.maxAngularVelocity = 2;
  float fastest = 0;
  // The peak may last for a single step, so the speed is sampled after each one and the largest
  // value is kept.
  for (int i = 0; i < 150; ++i) {
    steps(1);
    fastest = std::max(fastest, glm::length(rb.angularVelocity()));
  }
  EXPECT_LE(fastest, 2 + 1e-4f);
  // Without this lower bound a bar that never turned would pass the limit check too.
  EXPECT_GT(fastest, 1);  // it did topple
}

using ::sniper::testing::PrintTo;  // cases print as their names

struct ExplosionCase {
  const char* name;
  Vec3 at;        // the body's centre of mass
  float mass;
  float radius;
  float speed;    // expected
};

class ExplosionTest : public PhysicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

// The strength falls in a straight line from the full 100 at the blast to nothing at the radius,
// and is then divided by the mass. The distance is taken from the blast itself, while the
// direction is taken from a point 3 units below it, which gives the lift.
TEST_P(ExplosionTest, PushFallsOffWithDistanceAndLiftsFromBelowTheBlast) {
  const ExplosionCase& c = GetParam();
  GameObject& o = object("Crate", c.at);
  ball(o, 0.5f);
  Rigidbody& rb = body(o, false);
  rb.mass = c.mass;
  rb.addExplosionForce(100, {0, 0, 0}, c.radius, 3, ForceMode::Impulse);
  const Vec3 v = rb.velocity();
  EXPECT_NEAR(glm::length(v), c.speed, 1e-3f) << c.name;
  // A body at rest has no direction, and normalizing a zero vector would give NaN.
  if (c.speed > 0) {
    // Away from the explosion lowered by 3 units.
    const Vec3 expected = glm::normalize(c.at - Vec3(0, -3, 0));
    EXPECT_NEAR(glm::dot(glm::normalize(v), expected), 1, 1e-5f) << c.name;
    EXPECT_GT(v.y, 0) << c.name;
  }
}

// At distance 2 of 10, 100 * (1 - 0.2) = 80; at 6 it is 40, and 10 for a mass of 4. At 10 and
// beyond nothing is left. A radius of 0 means full strength at all distances, so 50 units away
// still gives 100. At the blast itself the lowered point still gives a direction, straight up.
INSTANTIATE_TEST_SUITE_P(
    Distances, ExplosionTest,
    ::testing::Values(ExplosionCase{"near", {2, 0, 0}, 1, 10, 80}, ExplosionCase{"far", {6, 0, 0}, 1, 10, 40},
                      ExplosionCase{"heavy", {6, 0, 0}, 4, 10, 10}, ExplosionCase{"at the edge", {10, 0, 0}, 1, 10, 0},
                      ExplosionCase{"beyond", {0, 12, 0}, 1, 10, 0},
                      ExplosionCase{"no fall-off", {50, 0, 0}, 1, 0, 100},
                      ExplosionCase{"at the blast", {0, 0, 0}, 1, 10, 100}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      // The hyphen in "no fall-off" is not allowed in a test name either.
      std::replace(n.begin(), n.end(), '-', '_');
      return n;
    });

TEST_F(PhysicsTest, AnExplosionMeasuresFromTheCentreOfMassNotThePivot) {
  GameObject& o = object("Van", {2, 0, -4});
  box(o, {1, 1, 1}).center = {0, 0, 4};  // the van's body sits 4 units in front of its pivot
  Rigidbody& rb = body(o, false);
  // The pivot at (2, 0, -4) plus the collider's centre of (0, 0, 4) puts the mass at (2, 0, 0).
  EXPECT_NEAR(glm::distance(rb.worldCenterOfMass(), Vec3(2, 0, 0)), 0, 1e-5f);
  // No lift this time, so the push is along x alone. From the centre, 2 units away, it is 80;
  // measured from the pivot, about 4.47 away, it would be about 55 and partly along z.
  rb.addExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
  EXPECT_NEAR(rb.velocity().x, 80, 1e-3f);
  EXPECT_NEAR(rb.velocity().z, 0, 1e-3f);
  EXPECT_NEAR(glm::length(rb.angularVelocity()), 0, 1e-5f);  // pushed at its centre: no spin
}

TEST_F(PhysicsTest, ForcesDoNothingToKinematicBodiesOrBodiesOutsideTheWorld) {
  GameObject& o = object("Post", {0, 0, 0});
  ball(o, 0.5f);
  Rigidbody& rb = body(o);
  // Gravity is on for this body as well, so staying exactly at the origin shows that neither
  // gravity, the push nor the blast moves a kinematic body.
  rb.isKinematic = true;
  rb.addForce({0, 100, 0}, ForceMode::VelocityChange);
  rb.addExplosionForce(100, {0, -1, 0}, 10, 0, ForceMode::Impulse);
  steps(5);
  EXPECT_EQ(o.transform().position(), Vec3(0, 0, 0));

  // An inactive object has its body out of the world, so the push is dropped and not kept for
  // later.
  o.setActive(false);
  rb.addForce({0, 100, 0}, ForceMode::VelocityChange);
  EXPECT_EQ(rb.velocity(), Vec3(0));
}

// ---- switches ----

TEST_F(PhysicsTest, TheKinematicSwitchHoldsABodyAndLetsItGo) {
  GameObject& board = object("Board", {0, 5, 0});
  box(board, {1, 1, 1});
  Rigidbody& rb = body(board);
  rb.isKinematic = true;
  steps(20);
  EXPECT_FLOAT_EQ(board.transform().position().y, 5);

  rb.isKinematic = false;
  // 0.4 s of fall is about 0.8 units, from 5 to about 4.2.
  steps(20);
  EXPECT_LT(board.transform().position().y, 4.5f);
  const Vec3 stoppedAt = board.transform().position();
  rb.isKinematic = true;  // held where it is
  steps(20);
  // Compared exactly: the body was falling at nearly 4 units a second, and none of that may carry
  // on once it is held.
  EXPECT_EQ(board.transform().position(), stoppedAt);
}

TEST_F(PhysicsTest, TheGravitySwitchDropsEvenABodyThatFellAsleepFloating) {
  GameObject& balloon = object("Balloon", {0, 5, 0});
  ball(balloon, 1);
  Rigidbody& rb = body(balloon, false);
  // With nothing acting on it for 3 s the balloon falls asleep in mid-air.
  steps(150);
  EXPECT_FLOAT_EQ(balloon.transform().position().y, 5);
  EXPECT_TRUE(rb.isSleeping());

  // The switch is a plain assignment, yet it has to wake the body, or gravity would never reach
  // it.
  rb.useGravity = true;
  steps(20);
  EXPECT_LT(balloon.transform().position().y, 4.5f);

  world.setGravity({0, 0, 0});
  // Gravity of zero only stops the speeding up; the fall already gained would go on, so it is
  // cleared as well.
  rb.setVelocity({0, 0, 0});
  const float y = balloon.transform().position().y;
  steps(10);
  EXPECT_FLOAT_EQ(balloon.transform().position().y, y);
}

TEST_F(PhysicsTest, AKinematicBodyMovedByGameCodePushesADynamicOne) {
  ground();
  GameObject& crate = object("Crate", {0, 0.5f, 0});
  box(crate, {1, 1, 1});
  body(crate);
  GameObject& pusher = object("Pusher", {-3, 0.5f, 0});
  box(pusher, {1, 1, 1});
  Rigidbody& rb = body(pusher);
  rb.isKinematic = true;
  steps(10);
  for (int i = 0; i < 60; ++i) {
    // Each step asks for 0.05 more than the present position, so 60 steps carry the pusher from -3
    // to 0. It meets the crate at -1, where the two half widths add up to 1.
    rb.movePosition(pusher.transform().position() + Vec3(0.05f, 0, 0));
    steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 0, 1e-4f);
  // Touching boxes are 1 apart, so the crate should be at about 1 or further; 0.9 leaves room for
  // a little overlap.
  EXPECT_GT(crate.transform().position().x, 0.9f);  // kept ahead of the pusher
}

}  // namespace
}  // namespace sniper::physics
