/*
 * Turns its object every frame by fixed rates scaled with the frame's duration, so the speed does
 * not depend on the frame rate.
 */
#include "world/rotate_object_c.h"

#include "platform/engine/runtime.h"

namespace sniper {

void RotateObjectC::onUpdate() {
  const auto dt = static_cast<float>(runtime().time().deltaTime());
  // At rotateY 5, a 0.02 s frame turns 0.1 degrees.
  transform().rotate(engine::Vec3(rotateX, rotateY, rotateZ) * dt);
}

void RotateObjectC::bind(engine::TypeBuilder<RotateObjectC>& t) {
  using Self = RotateObjectC;
  t.field(SNIPER_M(rotateX)).field(SNIPER_M(rotateY)).field(SNIPER_M(rotateZ));
}

SNIPER_REGISTER_COMPONENT(RotateObjectC)

}  // namespace sniper
