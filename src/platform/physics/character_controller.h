#pragma once
// CharacterController: an upright capsule that game code moves with move(), sliding along what
// it runs into instead of passing through. It is not pushed by the physics: dynamic bodies are
// pushed out of it, and it does not push them. Triggers see it like any collider.
#include <cstdint>

#include "platform/engine/registry.h"
#include "platform/physics/collider.h"

namespace sniper::physics {

class CharacterController : public Collider {
 public:
  // What a move ran into, as bits.
  enum Collided : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

  engine::Vec3 center{0, 0, 0};  // the capsule's centre in the object's space
  float radius = 0.5f;
  float height = 2;              // end to end, the two half-balls included
  float slopeLimit = 45;         // degrees: surfaces up to this steep are ground

  ShapeDesc shapeDesc() const override;
  bool isCharacter() const override { return true; }

  // Moves by `motion` (world units), stopping at and sliding along solid colliders it may collide
  // with; returns what it ran into. A controller outside the world does not move.
  uint8_t move(engine::Vec3 motion);
  // True when the last move ended standing on ground (a surface no steeper than slopeLimit).
  bool isGrounded() const { return grounded_; }

  static void bind(engine::TypeBuilder<CharacterController>& t);

 private:
  engine::Vec3 worldCenter() const;

  bool grounded_ = false;
};

}  // namespace sniper::physics
