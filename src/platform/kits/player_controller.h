#pragma once
// PlayerController: the player of the first-person kit: hit points, death and revival, the
// bullet-in-action flag of slow-motion sequences, the scope image and the guns it carries.
// When the hit points run out the player dies, and the game hears of it through
// GameHooks::playerDied, once per death.
#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/kits/weapon.h"
#include "platform/kits/weapon_manager.h"

namespace sniper::kits {

class PlayerController : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<PlayerController>& t);

  float hitPoints() const { return hitPoints_; }
  float maximumHitPoints() const { return maximumHitPoints_; }
  bool dead() const { return dead_; }
  // Set while a slow-motion sequence (a bullet ride, the player's death) runs.
  bool bulletInAction() const { return bulletInAction_; }
  void setBulletInAction(bool inAction) { bulletInAction_ = inAction; }
  // The scope overlay shown while zoomed, or null.
  engine::GameObject* scopeImage() const { return scopeImage_.get(); }
  // The guns: the designer-set manager, else the first one among this object's children.
  WeaponManager* weaponManager() const;
  // The gun in the player's hands, or null.
  Weapon* weapon() const;

  // Takes `damage` hit points (a positive, finite amount; anything else is ignored). At 0 the
  // player dies. A dead player takes no more damage.
  void applyDamage(float damage);
  // Takes every hit point that is left.
  void kill();
  // Fires the gun in hand once (the fire button, a tap on the world), unless the player is
  // dead, a bullet camera flies or time stands still.
  void fire();
  // Restores `hitPoints` hit points, up to the maximum; a player brought above 0 lives again.
  void revive(int hitPoints);

 private:
  float hitPoints_ = 100;
  float maximumHitPoints_ = 100;
  bool bulletInAction_ = false;
  engine::Ref<engine::GameObject> scopeImage_;
  engine::Ref<WeaponManager> weaponManager_;
  bool dead_ = false;
};

}  // namespace sniper::kits
