/*
 * The tagged player's collider entering the trigger leads to collect(), which is also registered
 * as an operation; it reloads first and deactivates the pickup's own object last.
 */
#include "platform/kits/ammo_pickup.h"

#include "platform/kits/weapon.h"
#include "platform/physics/collider.h"

namespace sniper::kits {

void AmmoPickup::bind(engine::TypeBuilder<AmmoPickup>& t) {
  using Self = AmmoPickup;
  t.field(SNIPER_M_(weaponObject)).op(SNIPER_M(collect));
}

void AmmoPickup::collect() {
  if (engine::GameObject* gun = weaponObject_.get())
    if (auto* weapon = gun->getComponent<Weapon>()) weapon->reload();
  // Runs even when the gun is gone or carries no Weapon.
  gameObject().setActive(false);
}

void AmmoPickup::onTriggerEnter(physics::Collider& other) {
  if (other.gameObject().compareTag(kPlayerTag)) collect();
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::AmmoPickup, "AmmoPickup")
