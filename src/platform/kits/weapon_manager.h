#pragma once
// WeaponManager: the player's guns, in the kit's weapon order (index = weapon number). The gun
// held when the player starts is the first-weapon index; only the held gun's object is active.
// Dropping takes the held gun out of the player's hands for good.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/kits/weapon.h"

namespace sniper::kits {

class WeaponManager : public engine::Component {
 public:
  static constexpr int kNone = -1;

  static void bind(engine::TypeBuilder<WeaponManager>& t);

  // The weapon held when the manager starts; set it before the player's first frame.
  int firstWeapon() const { return firstWeapon_; }
  void setFirstWeapon(int index) { firstWeapon_ = index; }
  // The weapon objects in weapon order; entries may be absent.
  const std::vector<engine::Ref<engine::GameObject>>& weaponOrder() const { return weaponOrder_; }
  // The weapon object at `index`, or null when the index is outside the list or the entry absent.
  engine::GameObject* weaponObject(int index) const;
  // The held weapon's number, or kNone (before the first frame, after a drop).
  int currentIndex() const { return current_; }
  // The held weapon, or null.
  Weapon* currentWeapon() const;
  // Set when the player's death made the player drop the gun.
  bool droppedOnDeath() const { return droppedOnDeath_; }
  void setDroppedOnDeath(bool dropped) { droppedOnDeath_ = dropped; }

  // Holds weapon `index`: shows its object and hides the others. An index that names no
  // weapon object is logged and changes nothing.
  void selectWeapon(int index);
  // Drops the held weapon when it is droppable: its object leaves the player (it stays in the
  // world where it is) and nothing is held any more.
  void dropCurrentWeapon();

  void onStart() override;

 private:
  int firstWeapon_ = 0;
  std::vector<engine::Ref<engine::GameObject>> weaponOrder_;
  bool droppedOnDeath_ = false;
  int current_ = kNone;
};

}  // namespace sniper::kits
