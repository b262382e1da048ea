// Angle and vector helpers: shortest-way angle blending, signed angle differences, wrapping
// and stepping toward a target without overshooting.
#include <gtest/gtest.h>

#include "../param_names.h"

#include "platform/engine/math.h"

namespace sniper::engine {
namespace {

struct AngleCase {
  float a;
  float b;
  float t;
  float expected;
};
void PrintTo(const AngleCase& c, std::ostream* os) {
  *os << "a: " << ::testing::PrintToString(c.a) << ", "
      << "b: " << ::testing::PrintToString(c.b) << ", "
      << "t: " << ::testing::PrintToString(c.t) << ", "
      << "expected: " << ::testing::PrintToString(c.expected);
}

class LerpAngle : public ::testing::TestWithParam<AngleCase> {};

// The result is wrapped before comparing, so it doesn't matter which full turn lerpAngle answers
// in. From 350 to 10 the way is +20, so at 0.75 the angle is 350 + 15 = 365, which wraps to 5.
TEST_P(LerpAngle, TakesTheShorterWay) {
  const AngleCase& c = GetParam();
  EXPECT_NEAR(wrapAngle(lerpAngle(c.a, c.b, c.t)), c.expected, 1e-4f);
}

// Besides the short way in both directions, the cases cover t outside 0 to 1, which is held at the
// ends (2 gives 90, -1 gives 0), and inputs that are a full turn or more away, such as 720.
INSTANTIATE_TEST_SUITE_P(Math, LerpAngle,
                         ::testing::Values(AngleCase{350, 10, 0.5f, 0}, AngleCase{350, 10, 0.25f, 355},
                                           AngleCase{350, 10, 0.75f, 5}, AngleCase{10, 350, 0.5f, 0},
                                           AngleCase{0, 270, 0.5f, 315}, AngleCase{0, 90, 0.5f, 45},
                                           AngleCase{0, 90, 2, 90}, AngleCase{0, 90, -1, 0},
                                           AngleCase{720, 10, 1, 10}, AngleCase{-10, 10, 0.5f, 0}),
                         [](const ::testing::TestParamInfo<AngleCase>& info) {
                           // The name is built from the inputs alone, so two cases with the same
                           // a, b and t would clash.
                           const AngleCase& c = info.param;
                           return "From" + param_names::number(c.a) + "To" + param_names::number(c.b) + "At" +
                                  param_names::number(c.t);
                         });

TEST(Math, LerpAngleFrom350To10PassesThroughZeroNotThrough180) {
  // Takes 101 samples from t = 0 to 1. All must lie on the 20 degree arc across zero; the long way
  // round would leave it almost at once.
  for (int i = 0; i <= 100; ++i) {
    const float a = wrapAngle(lerpAngle(350, 10, static_cast<float>(i) / 100));
    EXPECT_TRUE(a >= 350 || a <= 10) << "at t=" << i / 100.0 << ": " << a;
  }
}

struct DeltaCase {
  float from;
  float to;
  float expected;
};
void PrintTo(const DeltaCase& c, std::ostream* os) {
  *os << "from: " << ::testing::PrintToString(c.from) << ", "
      << "to: " << ::testing::PrintToString(c.to) << ", "
      << "expected: " << ::testing::PrintToString(c.expected);
}

class DeltaAngle : public ::testing::TestWithParam<DeltaCase> {};

// The range is open at -180 and closed at 180, so a half turn has one answer only, +180.
TEST_P(DeltaAngle, IsTheSignedShortestDifference) {
  const float d = deltaAngle(GetParam().from, GetParam().to);
  EXPECT_NEAR(d, GetParam().expected, 1e-4f);
  EXPECT_GT(d, -180.0f);
  EXPECT_LE(d, 180.0f);
}

// 0 to 180 and 180 to 0 both give +180, so swapping the arguments flips the sign except at a half
// turn. Whole turns drop out: 540 - 360 = 180 and -190 + 360 = 170.
INSTANTIATE_TEST_SUITE_P(Math, DeltaAngle,
                         ::testing::Values(DeltaCase{0, 90, 90}, DeltaCase{90, 0, -90},
                                           DeltaCase{350, 10, 20}, DeltaCase{10, 350, -20},
                                           DeltaCase{0, 180, 180}, DeltaCase{180, 0, 180},
                                           DeltaCase{0, 540, 180}, DeltaCase{-720, 30, 30},
                                           DeltaCase{0, -190, 170}, DeltaCase{45, 45, 0}),
                         [](const ::testing::TestParamInfo<DeltaCase>& info) {
                           return "From" + param_names::number(info.param.from) + "To" +
                                  param_names::number(info.param.to);
                         });

TEST(Math, WrapAngleLandsInZeroTo360) {
  // 360 itself wraps to 0: the lower end belongs to the range, the upper one doesn't.
  EXPECT_FLOAT_EQ(wrapAngle(360), 0);
  EXPECT_FLOAT_EQ(wrapAngle(-360), 0);
  EXPECT_FLOAT_EQ(wrapAngle(725), 5);
  EXPECT_FLOAT_EQ(wrapAngle(-90), 270);
  const float tiny = wrapAngle(-1e-6f);  // rounds to 360 in float: must not come back as 360
  EXPECT_GE(tiny, 0.0f);
  EXPECT_LT(tiny, 360.0f);
}

TEST(Math, MoveTowardsStopsAtTheTarget) {
  EXPECT_FLOAT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3);
  EXPECT_FLOAT_EQ(moveTowards(0.0f, -10.0f, 3.0f), -3);
  // A full step would reach 12, so the result is held at 10.
  EXPECT_FLOAT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10);
  // The distance is 5, so a step of 2.5 goes half way, to (1.5, 2, 0).
  const Vec3 v = moveTowards(Vec3(0), Vec3(3, 4, 0), 2.5f);
  EXPECT_NEAR(v.x, 1.5f, 1e-5f);
  EXPECT_NEAR(v.y, 2.0f, 1e-5f);
  // With the target already reached the distance is 0, and a direction got by dividing by it would
  // be NaN.
  EXPECT_EQ(moveTowards(Vec3(1), Vec3(1), 0.5f), Vec3(1));
  EXPECT_EQ(moveTowards(Vec3(0), Vec3(0, 0, 1), 5.0f), Vec3(0, 0, 1));
}

// The parameter is held to 0 to 1, so 7 gives the end value and -7 the start value, for floats and
// vectors alike.
TEST(Math, LerpClampsItsParameter) {
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 0.5f), 3);
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 7.0f), 4);
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, -7.0f), 2);
  EXPECT_EQ(lerp(Vec3(0), Vec3(2), 2.0f), Vec3(2));
}

TEST(Math, LookRotationFacesAlongForwardEvenWhenForwardIsUp) {
  // Straight up and straight down are the hard cases: forward is then parallel to up, and their
  // cross product, the usual source of the side axis, is zero. (0, -3, 0) and (1, 1, 1) also show
  // that forward need not have unit length.
  for (const Vec3 f : {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, -3, 0), Vec3(1, 1, 1)}) {
    const Vec3 got = lookRotation(f) * kForward;
    const Vec3 want = glm::normalize(f);
    // Both are unit vectors, so a dot product of 1 means the same direction. Roll about that
    // direction is not checked.
    EXPECT_NEAR(glm::dot(got, want), 1.0f, 1e-5f) << f.x << " " << f.y << " " << f.z;
  }
  // A zero vector has no direction, so the identity rotation is expected instead of NaN.
  EXPECT_EQ(lookRotation(Vec3(0)), Quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace sniper::engine
