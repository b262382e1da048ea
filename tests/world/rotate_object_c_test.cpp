// RotateObjectC turns its object about the object's own axes.
#include "view/decorative_fixture.h"

namespace sniper {
namespace {

using testing::DecorativeTest;

TEST_F(DecorativeTest, SpinnersTurnAboutTheirOwnAxes) {
  load(R"(objects:
  - { name: Default, components: [{ type: RotateObjectC }] }
  - { name: Tilted, rotation: [90, 0, 0], components: [{ type: RotateObjectC, rotateY: 0, rotateZ: 30 }] })");
  runSeconds(1);
  EXPECT_NEAR(at("/Default").transform().eulerAngles().y, 5, 1e-3);
  // A turn about the tilted object's own z axis, which points down the world's y axis: that
  // axis stays put and the object's up swings 30 degrees within the ground plane.
  const engine::Vec3 forward = at("/Tilted").transform().forward();
  const engine::Vec3 up = at("/Tilted").transform().up();
  EXPECT_NEAR(forward.y, -1, 1e-4);
  EXPECT_NEAR(up.x, -0.5, 1e-3);
  EXPECT_NEAR(up.y, 0, 1e-4);
  EXPECT_NEAR(up.z, 0.866, 1e-3);
}

}  // namespace
}  // namespace sniper
