// The main camera.
#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/media/camera.h"

namespace sniper::media {
namespace {

using engine::Runtime;
using testing::addScene;

// Checks which camera mainCamera picks. An empty runtime gives null; then three cameras that each
// miss one condition (the tag, the enabled flag, the active object) are passed over for the
// fourth. Disabling that one gives null again, with no fallback to the others.
TEST(MainCamera, IsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  Runtime rt;
  EXPECT_EQ(mainCamera(rt), nullptr);
  addScene(rt, R"(
objects:
  - name: Untagged
    components: [{ type: Camera }]
  - name: Off
    tag: MainCamera
    components: [{ type: Camera, enabled: false }]
  - name: Hidden
    tag: MainCamera
    active: false
    components: [{ type: Camera }]
  - name: Scope
    tag: MainCamera
    components: [{ type: Camera, fieldOfView: 20 }]
)");
  Camera* main = mainCamera(rt);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->gameObject().name(), "Scope");
  EXPECT_FLOAT_EQ(main->fieldOfView(), 20);
  // No fieldOfView is declared for this camera, so 60 is the default.
  EXPECT_FLOAT_EQ(rt.findByPath("/Untagged")->getComponent<Camera>()->fieldOfView(), 60);
  main->setEnabled(false);
  EXPECT_EQ(mainCamera(rt), nullptr);
}

}  // namespace
}  // namespace sniper::media
