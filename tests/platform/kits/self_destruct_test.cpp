// Self-destruct: the root goes `delay` seconds of scaled time after being told, once.
#include "platform/kits/self_destruct.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"

namespace sniper::kits {
namespace {

// Tells a SelfDestruct to go and counts frames until its target can no longer be found by path.
// seconds() counts unscaled time at 60 frames a second, so a time scale below 1 stretches the
// wait.
class SelfDestructTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;
  void seconds(double s) { rt_.runFrames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(SelfDestructTest, TheRootGoesFiveScaledSecondsAfterBeingToldAndOnlyTheFirstCallCounts) {
  testing::addScene(rt_, R"(objects:
  - name: Truck
    children:
      - { name: Body, components: [{ type: SelfDestruct, root: /Truck }] }
)");
  auto& remover = *rt_.findByPath("/Truck/Body")->getComponent<SelfDestruct>();
  seconds(1);
  EXPECT_FALSE(remover.pending());
  remover.destroyNow();
  // At half scale the five seconds take ten seconds of frames: after 9.9 the countdown has reached
  // 4.95, and 0.2 more brings it to 5.05.
  rt_.time().setTimeScale(0.5);
  seconds(9.9);
  remover.destroyNow();  // a second call does not put it off
  EXPECT_NE(rt_.findByPath("/Truck"), nullptr);
  // The remover sits below the truck and goes with it, so the reference must not be used after
  // this.
  seconds(0.2);
  EXPECT_EQ(rt_.findByPath("/Truck"), nullptr);
}

TEST_F(SelfDestructTest, WithoutARootItsOwnObjectGoesAndItsParentStays) {
  testing::addScene(rt_, R"(objects:
  - name: Truck
    children: [{ name: Body, components: [{ type: SelfDestruct, delay: 1 }] }]
)");
  rt_.findByPath("/Truck/Body")->getComponent<SelfDestruct>()->destroyNow();
  seconds(1.05);
  EXPECT_EQ(rt_.findByPath("/Truck/Body"), nullptr);
  EXPECT_NE(rt_.findByPath("/Truck"), nullptr);
}

}  // namespace
}  // namespace sniper::kits
