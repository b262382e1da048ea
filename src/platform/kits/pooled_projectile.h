#pragma once
// PooledProjectile: a projectile of the kit, spawned from the ObjectPool and started with
// initialise(). Each frame of its flight it moves `speed` units a second (scaled) along its
// forward axis, then tests the way it went since the last frame, whoever moved it, against the
// shot layers (CombatSettings; triggers, the shooting player's own colliders and what the
// riding bullet camera lets it fly through are passed through). The first thing met is
// struck, once:
//   1. it takes the projectile's base damage plus its extra damage: on the target and character
//      layers as an instant-hit shot deals it (weapon_shot.h), on a prop layer by the
//      DamageTarget on the struck object or its nearest ancestor;
//   2. a gun bullet that a bullet camera rides then tells the camera, which decides before the
//      damage whether the strike ends its sequence;
//   3. the projectile returns to its pool (it is deactivated).
// A projectile that leaves play, struck or not, recycled or destroyed, tells its bullet camera
// first, so that nothing stays attached to it.
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"
#include "platform/kits/player_controller.h"
#include "platform/media/audio_source.h"
#include "platform/physics/physics_world.h"

namespace sniper::kits {

class PooledProjectile;

// What rides a projectile (the game's bullet camera). The component implementing it is held
// weakly; one that is gone hears nothing.
class BulletCamera {
 public:
  virtual ~BulletCamera() = default;
  // Whether `projectile` flies on through `hit` without striking it (a wreck crossing its way).
  virtual bool fliesThrough(const PooledProjectile& projectile, const physics::RaycastHit& hit) const = 0;
  // Asked before the damage is dealt: whether `projectile` striking `hit` ends the sequence,
  // and whether it ends with an enemy struck; nullopt when the strike does not end it.
  virtual std::optional<bool> strikeEnding(PooledProjectile& projectile, const physics::RaycastHit& hit) = 0;
  // The strike asked about ends the sequence; the damage has been dealt.
  virtual void strikeEnded(PooledProjectile& projectile, engine::GameObject& struck, bool withEnemy) = 0;
  // `projectile` is leaving play (deactivated or destroyed).
  virtual void projectileLeaving(PooledProjectile& projectile) = 0;
};

class PooledProjectile : public engine::Component {
 public:
  // How far past the way travelled a frame's test reaches: a projectile steered to stop exactly
  // on a surface still meets it.
  static constexpr float kSkin = 0.05f;

  // Between flights it has nothing to do each frame, so it leaves the per-frame calls.
  PooledProjectile() { setUpdating(false); }

  static void bind(engine::TypeBuilder<PooledProjectile>& t);

  // Where a camera that rides the projectile is attached: the designer's, else its own object.
  engine::GameObject& cameraAnchor() const;
  float baseDamage() const { return baseDamage_; }
  // Damage a gun adds to the projectile's base, and the extra amount this flight carries.
  float addedDamage() const { return addedDamage_; }
  float extraDamage() const { return extraDamage_; }
  void setExtraDamage(float damage) { extraDamage_ = damage; }
  bool gunBullet() const { return gunBullet_; }
  // The flight's sound, or null.
  media::AudioSource* soundSource() const { return sound_.get(); }
  // The player who fired it (its colliders are passed through), or null.
  PlayerController* player() const { return player_.get(); }
  void setPlayer(PlayerController* player) { player_ = engine::refTo(player); }
  // The bullet camera riding it, or null. `camera` must be a component implementing BulletCamera.
  BulletCamera* bulletCamera() const;
  template <class C>
    requires std::is_base_of_v<engine::Component, C> && std::is_base_of_v<BulletCamera, C>
  void setBulletCamera(C& camera) {
    bulletCamera_ = engine::refTo(static_cast<engine::Component&>(camera));
  }
  // True between initialise() and the strike.
  bool flying() const { return flying_; }

  // Starts a flight from where the projectile is now.
  void initialise();

  void onUpdate() override;
  void onDisable() override;

 private:
  // What the way from `from` to `to` (or a touch ahead, on the spot) meets first, if anything.
  std::optional<physics::RaycastHit> firstHit(engine::Vec3 from, engine::Vec3 to);
  void strike(const physics::RaycastHit& hit);
  void dealDamage(const physics::RaycastHit& hit);
  void setFlying(bool flying);

  engine::Ref<engine::GameObject> cameraAnchor_;
  float baseDamage_ = 10;
  float addedDamage_ = 0;
  float extraDamage_ = 0;
  float speed_ = 100;
  bool gunBullet_ = false;
  engine::Ref<media::AudioSource> sound_;
  engine::Ref<PlayerController> player_;

  engine::Ref<engine::Component> bulletCamera_;
  engine::Vec3 lastPosition_{0};
  bool flying_ = false;
};

}  // namespace sniper::kits
