// The timed switch-off, on its own or through its button.
#include "world/deactivate_after_time.h"

#include <gtest/gtest.h>

#include "platform/engine/runtime.h"

namespace sniper {
namespace {

class SwitchOffTest : public ::testing::Test {
 protected:
  DeactivateAfterTime& make(bool useBtn) {
    // The fields are set before any frame has run, so the component's first frame already sees
    // them.
    auto& timer = rt_.createObject("Hint").addComponent<DeactivateAfterTime>();
    timer.DeactiveTime = 2;
    timer.useBtn = useBtn;
    return timer;
  }
  void advance(double seconds) {
    // The small slack keeps rounding in the summed frame times from costing one frame too many.
    const double end = rt_.time().time() + seconds - 1e-9;
    while (rt_.time().time() < end) rt_.step();
  }
  bool active() { return rt_.findByPath("/Hint")->activeSelf(); }

  engine::Runtime rt_;
};

TEST_F(SwitchOffTest, GoesOffItsTimeAfterTheFirstFrame) {
  make(false);
  rt_.step();
  // The checks come 1.9 s and 2.05 s after the first frame, on either side of the 2 s set in make.
  advance(1.9);
  EXPECT_TRUE(active());
  advance(0.15);
  EXPECT_FALSE(active());
}

TEST_F(SwitchOffTest, WithTheButtonItStaysUntilDisableGOThenGoesItsTimeLater) {
  DeactivateAfterTime& timer = make(true);
  // Five times DeactiveTime goes by, so with useBtn set the first frame starts no countdown.
  advance(10);
  EXPECT_TRUE(active());
  timer.DisableGO();
  advance(1.9);
  EXPECT_TRUE(active());
  advance(0.15);
  EXPECT_FALSE(active());
}

TEST_F(SwitchOffTest, TheCountdownRunsOnScaledTime) {
  make(false);
  rt_.step();
  rt_.time().setTimeScale(0);
  // Frames are counted instead of seconds, because scaled time stands still at scale 0.
  rt_.runFrames(600);
  EXPECT_TRUE(active());
}

}  // namespace
}  // namespace sniper
