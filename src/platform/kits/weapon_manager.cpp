/*
 * Tracks which gun is held as an index into the weapon list, and switches the gun objects on and
 * off to match. Lookups go through weaponObject(), which turns a bad index into null.
 */
#include "platform/kits/weapon_manager.h"

#include <string>

#include "platform/engine/runtime.h"

namespace sniper::kits {

void WeaponManager::bind(engine::TypeBuilder<WeaponManager>& t) {
  using Self = WeaponManager;
  t.field(SNIPER_M_(firstWeapon))
      .field(SNIPER_M_(weaponOrder))
      .field(SNIPER_M_(droppedOnDeath))
      .op(SNIPER_M(selectWeapon))
      .op(SNIPER_M(dropCurrentWeapon));
}

engine::GameObject* WeaponManager::weaponObject(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= weaponOrder_.size()) return nullptr;
  return weaponOrder_[static_cast<size_t>(index)].get();
}

Weapon* WeaponManager::currentWeapon() const {
  // kNone is -1, which weaponObject() rejects, so empty hands need no separate test.
  engine::GameObject* held = weaponObject(current_);
  return held ? held->getComponent<Weapon>() : nullptr;
}

void WeaponManager::selectWeapon(int index) {
  if (!weaponObject(index)) {
    runtime().log().error(gameObject().path() + ": WeaponManager has no weapon number " + std::to_string(index) +
                          " (the list holds " + std::to_string(weaponOrder_.size()) + ")");
    return;
  }
  // With 3 guns and index 1, objects 0 and 2 are deactivated and 1 is activated; absent entries
  // are passed over.
  for (size_t i = 0; i < weaponOrder_.size(); ++i)
    if (engine::GameObject* w = weaponOrder_[i].get()) w->setActive(static_cast<int>(i) == index);
  current_ = index;
}

void WeaponManager::dropCurrentWeapon() {
  Weapon* held = currentWeapon();
  if (!held || !held->droppable()) return;
  held->gameObject().setParent(nullptr, true);
  current_ = kNone;
}

// A first index that names no gun leaves current_ at kNone.
void WeaponManager::onStart() { selectWeapon(firstWeapon_); }

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::WeaponManager, "WeaponManager")
