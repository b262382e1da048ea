#pragma once
// SphereCollider: a ball of `radius` centred at `center`, in its object's space. Under a
// non-uniform scale the radius follows the largest scale component.
#include "platform/engine/registry.h"
#include "platform/physics/collider.h"

namespace sniper::physics {

class SphereCollider : public Collider {
 public:
  engine::Vec3 center{0, 0, 0};
  float radius = 0.5f;

  ShapeDesc shapeDesc() const override;

  static void bind(engine::TypeBuilder<SphereCollider>& t);
};

}  // namespace sniper::physics
