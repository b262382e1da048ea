// The vehicle driver along a path: from where it stands to each point in turn at its forward
// speed, until the brake is set.
#include "platform/kits/vehicle_driver.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"

namespace sniper::kits {
namespace {

using engine::Vec3;

class VehiclePathTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;
  VehicleDriver& load(const std::string& fields) {
    testing::addScene(rt_, "objects: [{ name: Bus, position: [0, 0, -5], components: [{ type: VehicleDriver, " + fields + " }] }]");
    return *rt_.findByPath("/Bus")->getComponent<VehicleDriver>();
  }
  Vec3 where() { return rt_.findByPath("/Bus")->transform().position(); }
  void seconds(double s) { rt_.runFrames(static_cast<int>(s * 60 + 0.5)); }
};

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_F(VehiclePathTest, DrivesFromWhereItStandsAlongThePathAndStopsAtTheEnd) {
  VehicleDriver& driver = load("forwardSpeed: 5, path: [[0, 0, 0], [10, 0, 0]]");
  seconds(1);
  expectNear(where(), {0, 0, 0});
  seconds(1);
  expectNear(where(), {5, 0, 0});
  EXPECT_NEAR(rt_.findByPath("/Bus")->transform().eulerAngles().y, 90, 1e-2);
  seconds(2);
  expectNear(where(), {10, 0, 0});
  EXPECT_TRUE(driver.arrived());
}

TEST_F(VehiclePathTest, ALoopingPathGoesRoundAgain) {
  load("forwardSpeed: 5, loop: true, path: [[0, 0, 0], [10, 0, 0]]");
  seconds(5);  // to (0,0,0), to (10,0,0), 10 units on back toward the first point... at 0
  expectNear(where(), {0, 0, 0});
}

TEST_F(VehiclePathTest, TheBrakeOrAZeroSpeedHoldsItWhereItIs) {
  VehicleDriver& driver = load("forwardSpeed: 5, path: [[0, 0, 0], [10, 0, 0]]");
  seconds(1.5);
  driver.setBrake(true);
  seconds(1);
  expectNear(where(), {2.5f, 0, 0});
  driver.setBrake(false);
  driver.setForwardSpeed(0);
  seconds(1);
  expectNear(where(), {2.5f, 0, 0});
}

}  // namespace
}  // namespace sniper::kits
