// The one-state animation.
#include "view/decorative_fixture.h"

namespace sniper {
namespace {

using testing::DecorativeTest;

TEST_F(DecorativeTest, PlayAnimationHoldsItsOneState) {
  load("objects: [{ name: Rex, components: [{ type: Animation }, { type: playAnimation }] }]");
  rt.step();
  EXPECT_EQ(at("/Rex").getComponent<media::Animation>()->stateName(), "Rex|Stand1B1");
  // Another state played by hand lasts only until the next step, when the component brings
  // Rex|Stand1B1 back. The step before the check is therefore part of what is tested.
  at("/Rex").getComponent<media::Animation>()->play("Rex|Roar");
  rt.step();
  EXPECT_EQ(at("/Rex").getComponent<media::Animation>()->stateName(), "Rex|Stand1B1");
}

}  // namespace
}  // namespace sniper
