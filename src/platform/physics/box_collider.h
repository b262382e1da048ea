#pragma once
// BoxCollider: a box of `size` centred at `center`, in its object's space.
#include "platform/engine/registry.h"
#include "platform/physics/collider.h"

namespace sniper::physics {

class BoxCollider : public Collider {
 public:
  engine::Vec3 center{0, 0, 0};
  engine::Vec3 size{1, 1, 1};  // full edge lengths before the object's scale

  ShapeDesc shapeDesc() const override;

  static void bind(engine::TypeBuilder<BoxCollider>& t);
};

}  // namespace sniper::physics
