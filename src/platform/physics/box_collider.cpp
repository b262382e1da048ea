#include "platform/physics/box_collider.h"

namespace sniper::physics {

ShapeDesc BoxCollider::shapeDesc() const {
  return {.kind = ShapeDesc::Kind::Box, .center = center, .extents = size};
}

void BoxCollider::bind(engine::TypeBuilder<BoxCollider>& t) {
  t.field<bool>("isTrigger", &BoxCollider::isTrigger).field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

SNIPER_REGISTER_COMPONENT_AS(physics::BoxCollider, "BoxCollider")

}  // namespace sniper::physics
