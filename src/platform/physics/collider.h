#pragma once
// Collider: the base of the shapes an object takes part in the physics world with (box, sphere,
// capsule, character controller). A collider takes part while it is enabled on an object active
// in the hierarchy. It moves with the nearest rigid body on its object or an ancestor; without
// one it is static and follows its object's transform. Its size follows the object's world scale.
//
// A trigger collider is not solid: it reports contacts (enter, stay each physics step, exit) and
// nothing bounces off it. Contacts go to every component of both colliders' objects, and of the
// objects of the rigid bodies they move with, enabled or not, as long as the object is active.
// A collider that leaves the world (disabled, deactivated, destroyed) reports no exit.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sniper::engine {
class GameObject;
}

namespace sniper::physics {

class PhysicsWorld;
class Rigidbody;
struct Actor;

// A collider's shape in its own object's space, before the object's scale.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  engine::Vec3 center{0};
  engine::Vec3 extents{1};  // box: full size; sphere: x radius; capsule: x radius, y full height
  int axis = 1;             // capsule: the axis its height runs along, 0 x, 1 y, 2 z
  bool operator==(const ShapeDesc&) const = default;
};

// A solid contact as one collider hears of it.
struct Collision {
  Collider* collider = nullptr;              // the other collider
  Rigidbody* rigidbody = nullptr;            // the body the other collider moves with, or nullptr
  engine::GameObject* gameObject = nullptr;  // the other collider's object
  engine::Vec3 point{0};                     // where they touch (the deepest point), world space
  engine::Vec3 normal{0};                    // unit normal from the other collider toward this one
  engine::Vec3 relativeVelocity{0};          // the other's velocity minus this one's, before contact
};

class Collider : public engine::Component {
 public:
  bool isTrigger = false;

  Collider() = default;
  // A copy takes the designer fields; it joins the world on its own.
  Collider(const Collider& other) : engine::Component(other), isTrigger(other.isTrigger) {}

  void onEnable() override;   // joins the world
  void onDisable() override;  // leaves it, telling no one

  // The shape the world builds for this collider.
  virtual ShapeDesc shapeDesc() const = 0;
  // Character controllers are solid capsules moved by their own sweeps, never triggers.
  virtual bool isCharacter() const { return false; }

  // True while the collider takes part in the physics world.
  bool inWorld() const { return world_ != nullptr; }
  // The world's number for this stay in it: new each time the collider joins (0 outside).
  // Contacts go out in this order.
  uint64_t worldSerial() const { return world_ ? serial_ : 0; }
  // The rigid body this collider moves with, or nullptr (static, or outside the world).
  Rigidbody* attachedRigidbody() const;

 private:
  friend class PhysicsWorld;
  friend struct Actor;

  PhysicsWorld* world_ = nullptr;
  Actor* actor_ = nullptr;
  uint64_t serial_ = 0;
};

}  // namespace sniper::physics
