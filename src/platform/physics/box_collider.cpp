/*
 * Describes the box to the physics world in unscaled object space and registers its fields under
 * the component name BoxCollider.
 */
#include "platform/physics/box_collider.h"

namespace sniper::physics {

ShapeDesc BoxCollider::shapeDesc() const {
  return {.kind = ShapeDesc::Kind::Box, .center = center, .extents = size};
}

void BoxCollider::bind(engine::TypeBuilder<BoxCollider>& t) {
  using Self = BoxCollider;
  t.field<bool>(SNIPER_M(isTrigger)).field(SNIPER_M(center)).field(SNIPER_M(size));
}

SNIPER_REGISTER_COMPONENT_AS(physics::BoxCollider, "BoxCollider")

}  // namespace sniper::physics
