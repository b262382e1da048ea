/*
 * Joins the collider to the runtime's physics world and takes it out again; world_ is null while
 * it is outside.
 */
#include "platform/physics/collider.h"

#include "platform/engine/runtime.h"
#include "platform/physics/physics_world.h"

namespace sniper::physics {

void Collider::onEnable() { runtime().service<PhysicsWorld>().add(*this); }

void Collider::onDisable() {
  if (world_) world_->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return world_ ? world_->bodyFor(*this) : nullptr; }

}  // namespace sniper::physics
