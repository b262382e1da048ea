// The drag-to-turn model.
#include "view/decorative_fixture.h"

namespace sniper {
namespace {

using testing::DecorativeTest;

TEST_F(DecorativeTest, SwipeModelTurnsSlowlyUntilDraggedThenFollowsTheDrag) {
  load("objects: [{ name: Model, components: [{ type: RotateObjectWithSwipe }] }]");
  runSeconds(1);  // 50 physics steps of 0.25 degrees
  EXPECT_NEAR(at("/Model").transform().eulerAngles().y, 12.5, 1e-2);

  rt.device().setPointerHeld(1, true);
  rt.device().setAxis("Mouse X", 0);
  rt.device().setAxis("Mouse Y", 0);
  runSeconds(1);  // held without movement: no automatic turn
  EXPECT_NEAR(at("/Model").transform().eulerAngles().y, 12.5, 1e-2);

  rt.device().setAxis("Mouse X", -0.1f);  // per step: +0.1 degrees about y
  runSeconds(1);
  EXPECT_NEAR(at("/Model").transform().eulerAngles().y, 17.5, 1e-2);
}

}  // namespace
}  // namespace sniper
