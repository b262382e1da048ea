/*
 * Describes a ball to the physics code as a ShapeDesc and registers the component with its
 * designer fields.
 */
#include "platform/physics/sphere_collider.h"

namespace sniper::physics {

ShapeDesc SphereCollider::shapeDesc() const {
  // A sphere uses only the first extent, for its radius.
  return {.kind = ShapeDesc::Kind::Sphere, .center = center, .extents = {radius, 0, 0}};
}

void SphereCollider::bind(engine::TypeBuilder<SphereCollider>& t) {
  using Self = SphereCollider;
  t.field<bool>(SNIPER_M(isTrigger))
      .field(SNIPER_M(center))
      .field(SNIPER_M(radius));
}

SNIPER_REGISTER_COMPONENT_AS(physics::SphereCollider, "SphereCollider")

}  // namespace sniper::physics
