#include "platform/kits/player_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/kits/game_hooks.h"

namespace sniper::kits {

void PlayerController::bind(engine::TypeBuilder<PlayerController>& t) {
  t.field("hitPoints", &PlayerController::hitPoints_)
      .field("maximumHitPoints", &PlayerController::maximumHitPoints_)
      .field("bulletInAction", &PlayerController::bulletInAction_)
      .field("scopeImage", &PlayerController::scopeImage_)
      .field("weaponManager", &PlayerController::weaponManager_)
      .op("applyDamage", &PlayerController::applyDamage)
      .op("kill", &PlayerController::kill)
      .op("revive", &PlayerController::revive);
}

WeaponManager* PlayerController::weaponManager() const {
  if (WeaponManager* set = weaponManager_.get()) return set;
  return gameObject().getComponentInChildren<WeaponManager>(true);
}

Weapon* PlayerController::weapon() const {
  WeaponManager* manager = weaponManager();
  return manager ? manager->currentWeapon() : nullptr;
}

void PlayerController::applyDamage(float damage) {
  if (dead_ || !std::isfinite(damage) || damage <= 0) return;
  hitPoints_ = std::max(0.0f, hitPoints_ - damage);
  if (hitPoints_ > 0) return;
  dead_ = true;
  // A copy: the handler may install other hooks while it runs.
  if (const auto died = gameHooks(runtime()).playerDied) died();
}

void PlayerController::kill() { applyDamage(std::max(hitPoints_, 1.0f)); }

void PlayerController::revive(int hitPoints) {
  hitPoints_ = std::min(maximumHitPoints_, hitPoints_ + static_cast<float>(std::max(0, hitPoints)));
  dead_ = hitPoints_ <= 0;
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::PlayerController, "PlayerController")
