// A breakable prop takes damage and breaks once.
#include "platform/kits/breakable_prop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/runtime.h"

namespace sniper::kits {
namespace {

// Zero, negative, NaN and infinite amounts leave the 50 points untouched. Two hits of 30 then take
// 50 to 20 and to -10, which is held at 0.
TEST(BreakableProp, BreaksOnceWhenItsHitPointsRunOutAndIgnoresNonsense) {
  engine::Runtime rt;
  engine::GameObject& crate = rt.createObject("Crate");
  auto& prop = crate.addComponent<BreakableProp>();
  for (float nonsense : {-5.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    prop.takeDamage(nonsense);
  EXPECT_FLOAT_EQ(prop.hitPoints(), 50);
  prop.takeDamage(30);
  EXPECT_TRUE(crate.activeSelf());
  prop.takeDamage(30);
  EXPECT_TRUE(prop.broken());
  EXPECT_FLOAT_EQ(prop.hitPoints(), 0);
  EXPECT_FALSE(crate.activeSelf());
  crate.setActive(true);
  prop.takeDamage(100);  // broken once
  // Breaking switches the object off, so a crate that stays active after another 100 shows that
  // the break didn't run again.
  EXPECT_TRUE(crate.activeSelf());
}

}  // namespace
}  // namespace sniper::kits
