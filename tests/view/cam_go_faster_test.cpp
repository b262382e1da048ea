// The speed-up hook lasts until something else sets the time scale.
#include "view/cam_go_faster.h"

#include <gtest/gtest.h>

#include "platform/engine/runtime.h"

namespace sniper {
namespace {

TEST(CamGoFaster, SpeedsTimeUpUntilTheNextWriter) {
  engine::Runtime rt;
  auto& faster = rt.createObject("Camera Move").addComponent<CamGoFaster>();
  faster.GoFasterNow();
  rt.runFrames(60);
  EXPECT_NEAR(rt.time().time(), 1.25, 1e-6);  // a second of frames at 1.25
  rt.time().setTimeScale(0);                   // a pause, say
  faster.GoFasterNow();
  EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.25);
}

}  // namespace
}  // namespace sniper
