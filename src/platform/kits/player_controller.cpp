/*
 * Turns damage, healing and fire requests into changes of the player's state. Damage lowers the
 * hit points and at 0 sets the dead flag, which blocks further damage and firing until a revival
 * clears it. Shots go through the gun the weapon manager reports as held.
 */
#include "platform/kits/player_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime.h"
#include "platform/kits/game_hooks.h"
#include "platform/kits/weapon_shot.h"

namespace sniper::kits {

void PlayerController::bind(engine::TypeBuilder<PlayerController>& t) {
  using Self = PlayerController;
  t.field(SNIPER_M_(hitPoints))
      .field(SNIPER_M_(maximumHitPoints))
      .state(SNIPER_M_(bulletInAction))
      .field(SNIPER_M_(scopeImage))
      .field(SNIPER_M_(weaponManager))
      .op(SNIPER_M(applyDamage))
      .op(SNIPER_M(kill))
      .op(SNIPER_M(fire))
      .op(SNIPER_M(revive));
}

WeaponManager* PlayerController::weaponManager() const {
  if (WeaponManager* set = weaponManager_.get()) return set;
  return gameObject().getComponentInChildren<WeaponManager>(true);
}

Weapon* PlayerController::weapon() const {
  WeaponManager* manager = weaponManager();
  return manager ? manager->currentWeapon() : nullptr;
}

void PlayerController::fire() {
  Weapon* gun = weapon();
  if (!gun || dead_ || bulletInAction_ || runtime().time().timeScale() <= 0) return;
  shoot(*gun);
}

void PlayerController::applyDamage(float damage) {
  if (dead_ || !std::isfinite(damage) || damage <= 0) return;
  hitPoints_ = std::max(0.0f, hitPoints_ - damage);
  if (hitPoints_ > 0) return;
  // Set before the hook runs, so damage dealt by the handler is ignored and a revival it makes is
  // not overwritten.
  dead_ = true;
  // A copy: the handler may install other hooks while it runs.
  if (const auto died = gameHooks(runtime()).playerDied) died();
}

// The floor of 1 passes the check for positive damage even when a living player has 0 hit points.
void PlayerController::kill() { applyDamage(std::max(hitPoints_, 1.0f)); }

void PlayerController::revive(int hitPoints) {
  // At 80 of 100, reviving 50 gives 100; a negative amount adds nothing.
  hitPoints_ = std::min(maximumHitPoints_, hitPoints_ + static_cast<float>(std::max(0, hitPoints)));
  dead_ = hitPoints_ <= 0;
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::PlayerController, "PlayerController")
