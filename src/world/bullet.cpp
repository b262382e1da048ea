/*
 * Schedules its own destruction at creation, so a shot that hits nothing still goes away without a
 * timer in onUpdate.
 */
#include "world/bullet.h"

#include "platform/engine/runtime.h"
#include "platform/physics/collider.h"

namespace sniper {

void Bullet::onCreate() { runtime().destroy(gameObject(), kLifetime); }

void Bullet::onUpdate() { transform().translate({0, 0, kStep}); }

void Bullet::onTriggerEnter(physics::Collider& other) {
  // The whole name must match: "Cube1" is ignored.
  if (other.gameObject().name() != kTargetName) return;
  runtime().destroy(other.gameObject());
  runtime().destroy(gameObject());
}

SNIPER_REGISTER_COMPONENT(Bullet)

}  // namespace sniper
