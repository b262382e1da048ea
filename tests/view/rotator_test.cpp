// rotator turns its object clockwise, seen from the front.
#include "view/decorative_fixture.h"

namespace sniper {
namespace {

using testing::DecorativeTest;

TEST_F(DecorativeTest, RotatorTurnsClockwise) {
  load(R"(objects:
  - { name: Clock, components: [{ type: rotator }] })");
  runSeconds(1);
  // -10 degrees a second reads back as 350.
  EXPECT_NEAR(at("/Clock").transform().eulerAngles().z, 350, 1e-3);
}

}  // namespace
}  // namespace sniper
