/*
 * Describes the capsule to the physics world and has it stand along Y when the direction is not a
 * known axis. onEnable() and shapeDesc() both go through axis(), so the logged message and the
 * built shape agree.
 */
#include "platform/physics/capsule_collider.h"

#include <string>

#include "platform/engine/runtime.h"

namespace sniper::physics {

// The enum may hold other numbers, so the raw value is checked: 3 or -1 gives 1. `direction`
// itself keeps its value.
int CapsuleCollider::axis() const {
  const int a = static_cast<int>(direction);
  return a >= 0 && a <= 2 ? a : 1;
}

void CapsuleCollider::onEnable() {
  if (axis() != static_cast<int>(direction))
    runtime().log().error("CapsuleCollider on " + gameObject().path() + ": direction " +
                          std::to_string(static_cast<int>(direction)) + " is not X, Y or Z (0, 1, 2); using Y");
  Collider::onEnable();
}

ShapeDesc CapsuleCollider::shapeDesc() const {
  return {.kind = ShapeDesc::Kind::Capsule, .center = center, .extents = {radius, height, 0}, .axis = axis()};
}

void CapsuleCollider::bind(engine::TypeBuilder<CapsuleCollider>& t) {
  using Self = CapsuleCollider;
  t.field<bool>(SNIPER_M(isTrigger))
      .field(SNIPER_M(center))
      .field(SNIPER_M(radius))
      .field(SNIPER_M(height))
      .field(SNIPER_M(direction));
}

SNIPER_REGISTER_COMPONENT_AS(physics::CapsuleCollider, "CapsuleCollider")

}  // namespace sniper::physics
