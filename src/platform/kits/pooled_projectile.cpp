/*
 * Flies a projectile by moving it each frame and casting a ray over the way covered since the last
 * test. The first hit that counts ends the flight: damage is dealt, a riding camera is told, and
 * the object is deactivated, which leads to onDisable(). The flying flag and the per-frame updates
 * are switched together, and initialise() must run before each flight to reset the ray's starting
 * point.
 */
#include "platform/kits/pooled_projectile.h"

#include "platform/engine/runtime.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/damage_target.h"
#include "platform/kits/weapon_shot.h"

namespace sniper::kits {

void PooledProjectile::bind(engine::TypeBuilder<PooledProjectile>& t) {
  using Self = PooledProjectile;
  t.field(SNIPER_M_(cameraAnchor))
      .field(SNIPER_M_(baseDamage))
      .field(SNIPER_M_(addedDamage))
      .field(SNIPER_M_(extraDamage))
      .field(SNIPER_M_(speed))
      .field(SNIPER_M_(gunBullet))
      .field(SNIPER_M_(sound))
      .field(SNIPER_M_(player))
      .op(SNIPER_M(initialise));
}

engine::GameObject& PooledProjectile::cameraAnchor() const {
  if (engine::GameObject* set = cameraAnchor_.get()) return *set;
  return gameObject();
}

// BulletCamera is not itself a component, so the reference holds the component and the cast finds
// the interface; a component that is gone gives null.
BulletCamera* PooledProjectile::bulletCamera() const { return dynamic_cast<BulletCamera*>(bulletCamera_.get()); }

void PooledProjectile::initialise() {
  lastPosition_ = transform().position();
  setFlying(true);
}

void PooledProjectile::setFlying(bool flying) {
  flying_ = flying;
  setUpdating(flying);
}

void PooledProjectile::onUpdate() {
  if (!flying_) return;
  engine::Transform& t = transform();
  t.setPosition(t.position() + t.forward() * (speed_ * static_cast<float>(runtime().time().deltaTime())));
  const engine::Vec3 now = t.position();
  const std::optional<physics::RaycastHit> hit = firstHit(lastPosition_, now);
  lastPosition_ = now;
  if (hit) strike(*hit);
}

std::optional<physics::RaycastHit> PooledProjectile::firstHit(engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec3 way = to - from;
  const float length = glm::length(way);
  // Standing still it looks a touch ahead along its forward axis.
  const engine::Vec3 direction = length > 1e-6f ? way / length : transform().forward();
  auto& world = runtime().service<physics::PhysicsWorld>();
  // The first hit not passed through is returned, so this relies on hits coming nearest first. A
  // move of 2 units casts 2.05.
  for (const physics::RaycastHit& hit : world.raycastAll(from, direction, length + kSkin, combatSettings(runtime()).shotLayers(),
                                                         physics::TriggerQuery::Ignore)) {
    // Without the check on player_, a projectile with no player would take anything outside a
    // player for its shooter, as null equals null.
    const bool shooter = player_ && hit.gameObject && hit.gameObject->getComponentInParent<PlayerController>() == player_.get();
    const BulletCamera* camera = gunBullet_ ? bulletCamera() : nullptr;
    if (!shooter && !(camera && camera->fliesThrough(*this, hit))) return hit;
  }
  return std::nullopt;
}

void PooledProjectile::strike(const physics::RaycastHit& hit) {
  setFlying(false);
  BulletCamera* camera = gunBullet_ ? bulletCamera() : nullptr;
  // Asked first: the damage may change what the strike means (a killed character stops).
  const std::optional<bool> ending = camera ? camera->strikeEnding(*this, hit) : std::nullopt;
  // Held as a reference because the damage may destroy the struck object; the camera is looked up
  // again below for the same reason.
  const engine::Ref<engine::GameObject> struck = engine::refTo(hit.gameObject);
  dealDamage(hit);
  if (ending && struck) {
    if (BulletCamera* still = bulletCamera()) still->strikeEnded(*this, *struck, *ending);
  }
  gameObject().setActive(false);
}

void PooledProjectile::dealDamage(const physics::RaycastHit& hit) {
  const float damage = baseDamage_ + extraDamage_;
  const CombatSettings& settings = combatSettings(runtime());
  if (!settings.isPropLayer(hit.gameObject->layer())) {
    // Qualified, since the member strike() hides the free function.
    kits::strike(runtime(), hit, damage);
  } else if (auto* prop = hit.gameObject->getComponentInParent<DamageTarget>()) {
    prop->takeDamage(damage);
  }
}

void PooledProjectile::onDisable() {
  // A copy brought back into play stays still until initialise() is called again.
  setFlying(false);
  if (BulletCamera* camera = bulletCamera()) camera->projectileLeaving(*this);
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::PooledProjectile, "PooledProjectile")
