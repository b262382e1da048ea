#pragma once
// DamageTarget: what a shot on the target layer hands its damage to. The game's target
// component implements it; the kit finds it on the struck collider's object or the nearest
// ancestor (getComponentInParent<DamageTarget>()) and knows nothing else about it.
namespace sniper::kits {

class DamageTarget {
 public:
  virtual ~DamageTarget() = default;
  // A shot of `damage` hit points struck the target.
  virtual void takeDamage(float damage) = 0;
  // The share of its hit points it has left, from 0 to 1 (1: unhurt); the window shows a
  // health bar over a damaged target.
  virtual float health() const { return 1; }
};

}  // namespace sniper::kits
