#pragma once
// CapsuleCollider: a capsule centred at `center`, `height` long end to end (the two half-balls
// included) along `direction`, in its object's space. Under scale the height follows the
// direction's scale component, the radius the larger of the other two.
#include <array>
#include <utility>

#include "platform/engine/named_enum.h"
#include "platform/engine/registry.h"
#include "platform/physics/collider.h"

namespace sniper::physics {

SNIPER_ENUM(CapsuleDirection, X, Y, Z)

class CapsuleCollider : public Collider {
 public:
  engine::Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2;
  CapsuleDirection direction = CapsuleDirection::Y;

  // A direction outside X, Y, Z is a designer mistake: logged, and the capsule stands along Y.
  void onEnable() override;
  ShapeDesc shapeDesc() const override;

  static void bind(engine::TypeBuilder<CapsuleCollider>& t);

 private:
  int axis() const;
};

}  // namespace sniper::physics
