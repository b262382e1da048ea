#include "platform/physics/sphere_collider.h"

namespace sniper::physics {

ShapeDesc SphereCollider::shapeDesc() const {
  return {.kind = ShapeDesc::Kind::Sphere, .center = center, .extents = {radius, 0, 0}};
}

void SphereCollider::bind(engine::TypeBuilder<SphereCollider>& t) {
  t.field<bool>("isTrigger", &SphereCollider::isTrigger)
      .field("center", &SphereCollider::center)
      .field("radius", &SphereCollider::radius);
}

SNIPER_REGISTER_COMPONENT_AS(physics::SphereCollider, "SphereCollider")

}  // namespace sniper::physics
