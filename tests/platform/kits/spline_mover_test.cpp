// Following a path of points, and driving straight ahead until the brake is set.
#include "platform/kits/spline_mover.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/kits/vehicle_driver.h"

namespace sniper::kits {
namespace {

using engine::Vec3;

// Moves an object along an L-shaped path of two 10-unit legs at 6 units a second and checks where
// it is after a given number of frames. The scene is loaded by a member initialiser, and movement
// begins only with startMoving(). The last test drives a vehicle without a path in a runtime of
// its own.
class SplineMoverTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;
  // Must come after rt_ and before mover_ and t_, whose initialisers look up the object that this
  // one adds.
  std::vector<engine::GameObject*> roots_ = testing::addScene(rt_, R"(
objects:
  - name: Tanker
    components:
      - { type: SplineMover, points: [[0, 0, 0], [0, 0, 10], [10, 0, 10]], speed: 6 }
)");
  SplineMover& mover_ = *rt_.findByPath("/Tanker")->getComponent<SplineMover>();
  engine::Transform& t_ = rt_.findByPath("/Tanker")->transform();

  void seconds(double s) { rt_.runFrames(static_cast<int>(s * 60 + 0.5)); }
};

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_F(SplineMoverTest, StandsStillUntilStarted) {
  // A place off the path, so that a jump to the first point would be noticed.
  t_.setPosition({5, 5, 5});
  seconds(1);
  expectNear(t_.position(), {5, 5, 5});
}

TEST_F(SplineMoverTest, FollowsThePathAtItsSpeedAcrossCornersAndStopsAtTheEnd) {
  mover_.startMoving();
  seconds(1);
  expectNear(t_.position(), {0, 0, 6});
  seconds(1);  // 12 units: round the corner at (0, 0, 10)
  expectNear(t_.position(), {2, 0, 10});
  EXPECT_NEAR(t_.eulerAngles().y, 90, 1e-2);  // facing along the second segment
  // Seven seconds would cover 42 units of a 20-unit path, so the mover has to stop on the last
  // point.
  seconds(5);
  expectNear(t_.position(), {10, 0, 10});
  EXPECT_FALSE(mover_.moving());
}

TEST_F(SplineMoverTest, StopAndDisableHoldItWhereItIs) {
  mover_.startMoving();
  seconds(0.5);
  mover_.stop();
  seconds(1);
  expectNear(t_.position(), {0, 0, 3});
  mover_.startMoving();  // from the first point again
  // Half a second covers 3 units. Resuming from the stop at z = 3 would end at 6, so ending at 3
  // again shows the restart.
  seconds(0.5);
  mover_.setEnabled(false);
  seconds(1);
  expectNear(t_.position(), {0, 0, 3});
}

TEST_F(SplineMoverTest, APathOfOnePointPlacesTheObjectThere) {
  auto& single = *testing::addScene(rt_, "objects: [{ name: B, components: [{ type: SplineMover, points: [[1, 2, 3]] }] }]")
                      .front()
                      ->getComponent<SplineMover>();
  single.startMoving();
  // One point gives no segment to travel, so the mover is done as soon as it is started.
  EXPECT_FALSE(single.moving());
  seconds(1);
  expectNear(single.transform().position(), {1, 2, 3});
}

TEST(VehicleDriverTest, DrivesForwardUntilTheBrakeIsSet) {
  engine::Runtime rt;
  engine::GameObject& car = rt.createObject("Car");
  car.transform().setEulerAngles({0, 90, 0});  // facing +x
  auto& driver = car.addComponent<VehicleDriver>();
  driver.setForwardSpeed(12);
  // Half a second at 12 units a second, along the car's own forward direction: 6 units on x.
  rt.runFrames(30);
  EXPECT_NEAR(car.transform().position().x, 6, 1e-3);
  driver.setBrake(true);
  driver.setForwardSpeed(0);
  rt.runFrames(30);
  EXPECT_NEAR(car.transform().position().x, 6, 1e-3);
}

}  // namespace
}  // namespace sniper::kits
