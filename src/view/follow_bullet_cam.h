#pragma once
// FollowBulletCam: the slowed bullet camera of a sniper weapon, beside the kit's Weapon. When
// the weapon's shot would complete the mission from far enough away (bullet_cam_shot.h), the
// shot is not dealt at once: StartBulletCam slows time, spawns a gun bullet from the kit's
// object pool at the Muzzle, and hands the view from the scope to FollowCam, which then rides
// the bullet while it is steered onto the target; when the bullet strikes, the camera circles
// the victim for a while and the scope view comes back.
//
//   stage        entered by                    time scale   view
//   Idle         first frame, EndAction        1            scope; FollowCam inactive
//   Launch       StartBulletCam                0.07         FollowCam at rest by the gun, 1 s real
//   Ride         CamInAction                   0.1          FollowCam on the bullet, animated
//   Near target  CloseEnoughToEnemy            0.15         circling the point (boards), else
//                                                           held still on the bullet ("Still")
//   Aftermath    EndFollowCam                  0.15         circling the victim, 0.7 s scaled
//   Restore      EndAction                     1            back to Idle
//
// Rules:
//   - A new StartBulletCam during a sequence stops its routines and starts over. The in-play
//     controls (BulletCamMission::showPlayControls) stay hidden from Launch to Restore.
//   - The near-target step runs at most once in the component's life (CloseEnough).
//   - A flight that can no longer strike ends as a miss (0.1 s scaled, then Restore), so the
//     player is never left without controls: when the bullet leaves play (destroyed,
//     recycled), when the target is destroyed or switched off, when the bullet has reached its
//     goal and struck nothing there, or when the flight has lasted the setting
//     "bullet_cam_max_flight_seconds" (scaled time). The camera comes off the bullet first.
//   - A bullet camera without FollowCam or Muzzle, or without a pool projectile to fire, cannot
//     fly: it is a designer mistake, logged, and the shot is dealt at once (readyToFly()).
#include <optional>

#include "platform/engine/registry.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/pooled_projectile.h"
#include "platform/kits/weapon.h"

namespace sniper::media {
class Animator;
}

namespace sniper {

class RotateCameraAround;

class FollowBulletCam : public engine::Component, public kits::BulletCamera {
 public:
  static constexpr double kLaunchScale = 0.07;
  static constexpr double kRideScale = 0.1;
  static constexpr double kNearScale = 0.15;
  static constexpr double kPlayScale = 1;
  static constexpr double kLaunchSeconds = 1;    // real time at rest by the gun
  static constexpr double kSettleSeconds = 1.5;  // real time after the camera boards the bullet
  static constexpr double kAftermathSeconds = 0.7;  // scaled time circling a victim
  static constexpr double kMissSeconds = 0.1;       // scaled time before a miss restores the view
  static constexpr const char* kStillTrigger = "Still";
  static constexpr const char* kMaxFlightSetting = "bullet_cam_max_flight_seconds";

  engine::Ref<engine::GameObject> FollowCam;  // child of the weapon's object; inactive in play
  engine::Ref<engine::GameObject> Bullet;     // the projectile of the current sequence
  engine::Ref<engine::GameObject> Muzzle;     // muzzle effect; its position is the bullet's spawn point
  engine::Ref<kits::PooledProjectile> BulletRef;  // the projectile component on Bullet
  int projectilePoolIndex = 0;                // the projectile kind in the kit's object pool
  engine::Ref<kits::Weapon> WB;               // the weapon; from the same object when unset
  engine::Vec3 CamPos{0, 0, 0};               // FollowCam's local position at rest
  engine::Vec3 CamRot{0, 0, 0};               // FollowCam's local Euler angles at rest
  bool CloseEnough = false;                   // the near-target step has run; never cleared
  float projectileForceAmt = 50;              // steering speed, units a second of scaled time
  engine::Ref<engine::GameObject> hitCol;     // what the bullet flies to
  engine::Vec3 HP{0, 0, 0};                   // the struck point, for point targets
  float TooCloseDistance = 2.5f;              // distance of the near-target step
  bool following = false;                     // the camera rides the bullet
  bool goBullet = false;                      // the bullet is being steered
  bool NotEnemy = false;                      // the bullet flies to HP, not to hitCol

  // Begins a sequence worth `Damage` against `HitObj`. A zero `hitPoint` flies the bullet to
  // HitObj; any other value flies it to that point. Call only when readyToFly().
  void StartBulletCam(float Damage, engine::GameObject& HitObj, engine::Vec3 hitPoint);
  // The near-target step; only withEnemy does anything.
  void CloseEnoughToEnemy(engine::GameObject& Obj, bool withEnemy);
  // The bullet struck `Obj` (the struck collider's object): the aftermath, then the restore.
  void EndFollowCam(engine::GameObject& Obj, bool withEnemy);
  // Launch, then the camera boards the bullet.
  engine::Routine CamInAction();
  // 0.7 s (withEnemy) or 0.1 s of scaled time, then the scope view comes back.
  engine::Routine EndAction(bool withEnemy);

  // Whether a sequence can be flown; what is missing is logged.
  bool readyToFly();
  // The weapon: WB, else the Weapon on the same object.
  kits::Weapon* weapon() const;

  // ---- what the bullet reports (kits::BulletCamera) ----
  // The bullet flies through what is already finished and not its goal: a vehicle's wreck (a
  // helicopter shot down a moment before, falling across the slowed bullet's way) or a dead
  // character. The shot was judged to finish its goal; a wreck must not take it.
  bool fliesThrough(const kits::PooledProjectile& projectile, const physics::RaycastHit& hit) const override;
  std::optional<bool> strikeEnding(kits::PooledProjectile& projectile, const physics::RaycastHit& hit) override;
  void strikeEnded(kits::PooledProjectile& projectile, engine::GameObject& struck, bool withEnemy) override;
  void projectileLeaving(kits::PooledProjectile& projectile) override;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  static void bind(engine::TypeBuilder<FollowBulletCam>& t);

 private:
  engine::GameObject* spawnBullet(const kits::Weapon& gun);
  void stopTarget(engine::GameObject& target) const;
  void nearTargetTest();
  void steer();
  // Where the bullet is steered: HP for a point target, else hitCol's position.
  engine::Vec3 goal() const;
  // The steered bullet can no longer strike: it or its target is gone or switched off, it
  // stands at its goal with nothing struck there, or its time is up.
  bool flightLost() const;
  // The camera comes off the bullet and the sequence ends as a miss.
  void abandon();
  void detachCam();
  media::Animator* camAnimator() const;
  RotateCameraAround* orbit() const;
  void setTimeScale(double scale);

  engine::Ref<engine::GameObject> scopeCamera_;  // the weapon's main camera, switched off in a sequence
  double maxFlightSeconds_ = 20;  // the setting's default
  double flightEnds_ = 0;  // scaled time at which the steered bullet is given up
};

// The player who holds `weapon`: found from the weapon's aiming camera, else from the weapon.
kits::PlayerController* shooterOf(const kits::Weapon& weapon);

}  // namespace sniper
