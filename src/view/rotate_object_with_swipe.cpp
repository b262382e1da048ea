/*
 * Picks one of two rotations on each physics step: pointer movement while the drag button is held,
 * a fixed yaw otherwise, so releasing the button resumes the spin from the pose the drag left.
 */
#include "view/rotate_object_with_swipe.h"

#include "platform/engine/runtime.h"

namespace sniper {

void RotateObjectWithSwipe::onFixedUpdate() {
  const engine::Device& device = runtime().device();
  if (device.pointerHeld(kDragButton))
    transform().rotate({-verticalSpeed * device.axis("Mouse Y"), -horizontalSpeed * device.axis("Mouse X"), 0});
  else
    transform().rotate({0, rotationSpeed, 0});
}

void RotateObjectWithSwipe::bind(engine::TypeBuilder<RotateObjectWithSwipe>& t) {
  using Self = RotateObjectWithSwipe;
  t.field(SNIPER_M(horizontalSpeed))
      .field(SNIPER_M(verticalSpeed))
      .field(SNIPER_M(rotationSpeed));
}

SNIPER_REGISTER_COMPONENT(RotateObjectWithSwipe)

}  // namespace sniper
