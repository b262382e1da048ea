#pragma once
// BreakableProp: a damageable prop of the scenery (a crate, a barrel, a sign) on a prop layer.
// Projectiles hand it their damage (kits::DamageTarget); when its hit points run out it breaks
// once: its object is deactivated. Instant-hit shots stop at props and deal them nothing.
#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/kits/damage_target.h"

namespace sniper::kits {

class BreakableProp : public engine::Component, public DamageTarget {
 public:
  static void bind(engine::TypeBuilder<BreakableProp>& t);

  float hitPoints() const { return hitPoints_; }
  bool broken() const { return broken_; }

  // Takes `damage` hit points (a positive, finite amount; anything else is ignored); at 0 the
  // prop breaks.
  void takeDamage(float damage) override;

 private:
  float hitPoints_ = 50;
  bool broken_ = false;
};

}  // namespace sniper::kits
