#pragma once
// AmmoPickup: rounds lying in the world for one gun. When the player's collider (tagged
// "Player") enters its trigger volume, the gun it points at reloads once and the pickup goes
// (its object is deactivated). A projectile that can be picked up again points at the gun that
// fired it.
#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::kits {

class AmmoPickup : public engine::Component {
 public:
  static constexpr const char* kPlayerTag = "Player";

  static void bind(engine::TypeBuilder<AmmoPickup>& t);

  // The gun object whose Weapon the pickup refills, or null.
  engine::GameObject* weaponObject() const { return weaponObject_.get(); }
  // Makes the pickup refill the Weapon on `weapon`.
  void pointAt(engine::GameObject& weapon) { weaponObject_ = engine::refTo(weapon); }
  // Reloads the pointed gun once and removes the pickup. A pickup pointing at no gun only goes.
  void collect();

  void onTriggerEnter(physics::Collider& other) override;

 private:
  engine::Ref<engine::GameObject> weaponObject_;
};

}  // namespace sniper::kits
