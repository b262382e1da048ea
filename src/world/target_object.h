#pragma once
// TargetObject: makes a scene object shootable in a way the mission counts. Three kinds:
//   - vehicles (isVehicle): when the hit points run out the vehicle explodes once and, after
//     its role (VehicleType), counts as a kill (Gangster, 0.25 s later), adds its points only
//     (Any) or fails the mission 6 s later (Innocent); nothing is scored while the tutorial
//     is shown. 1.5 s after the explosion the vehicle is handed to its self-destruct
//     component, which removes it 5 s later;
//   - boards: a hit board falls over toward ChangeAngleTo and reports the hit (the mission
//     checks its progress, praises the shot and pays its points); it stands up again 5 s
//     after it is down plus resetTime, with full hit points;
//   - human figures (IsHuman): they fall and stand up like boards but report nothing.
// Shots reach it through the first-person kit (kits::DamageTarget) and ApplyDamage; what it
// scores, and an innocent's destruction, it reports to the mission through MissionEvents.
#include <algorithm>
#include <optional>

#include "platform/engine/count.h"
#include "platform/engine/registry.h"
#include "platform/kits/damage_target.h"
#include "platform/media/animation.h"
#include "world/mission_events.h"
#include "world/npc_type.h"

namespace sniper {

class TargetObject : public engine::Component, public kits::DamageTarget {
 public:
  // How close a falling board's angle must come to ChangeAngleTo to count as down: reading
  // Euler angles back from a rotation never lands exactly on most angles.
  static constexpr float kDownTolerance = 0.1f;

  float hitPoints = 150;
  engine::Ref<engine::GameObject> myTransform;  // carries body, colliders, mesh, driver; own object when unset
  engine::Ref<engine::GameObject> ArrowHead;    // marker over an enemy vehicle (optional)
  bool isHit = false;      // a board or figure is down
  bool detonated = false;  // a vehicle has exploded
  engine::Ref<media::Animation> anim;  // stopped while down
  float resetTime = 0;     // extra seconds a board stays hidden before it stands up
  int blastForce = 150;    // explosion strength factor of a vehicle
  engine::Count PointsGain = 50;  // coins added to the mission's reward
  float orgHitPoints = 0;  // hitPoints at the first frame; restored on reset
  bool isDown = false;     // a board has finished falling
  float ChangeAngleTo = 270;  // x angle (degrees) a hit board or figure turns to
  bool IsHuman = false;
  engine::Ref<MissionEvents> QM;  // the mission reported to; the scene's when unset
  bool isVehicle = false;
  bool InAir = false;  // the vehicle flies
  NPCType VehicleType = NPCType::Any;
  engine::Ref<engine::GameObject> bulletLookPoint;  // where the bullet camera aims on a vehicle
  engine::Ref<engine::GameObject> camLockPoint;     // where the bullet camera is placed after a vehicle hit
  engine::Ref<engine::GameObject> BlastEffect;      // explosion effect (inactive until the explosion)

  // The only entry point of shots: takes `damage` hit points and reacts as the kind says.
  void ApplyDamage(float damage);
  void takeDamage(float damage) override { ApplyDamage(damage); }
  // Hit points left of those it started with (unhurt before its first frame).
  float health() const override { return orgHitPoints > 0 ? std::clamp(hitPoints / orgHitPoints, 0.0f, 1.0f) : 1.0f; }

  // The explosion of a vehicle, its scoring and its removal.
  engine::Routine DetonateVehicle();
  // A fallen board or figure hides, then stands up again.
  engine::Routine ResetTarget();

  void onStart() override;
  void onUpdate() override;

  static void bind(engine::TypeBuilder<TargetObject>& t);

 private:
  // The first frame's set-up, once: myTransform, QM, the marker, orgHitPoints.
  void prepare();
  engine::GameObject& body() const;  // myTransform's object, else the own object
  void knockDown();
  void explode();
  void score();
  void fall();
  void setBoxColliders(bool enabled) const;
  void showMesh(bool shown) const;
  void setAnimating(bool animating) const;
  void playHitSound();

  // Run-time state that a copy of the target (a template copy) starts without.
  struct RunState {
    RunState() = default;
    RunState(const RunState&) : RunState() {}
    RunState& operator=(const RunState&) = delete;
    bool prepared = false;
    std::optional<engine::Quat> standing;  // the rotation a hit board or figure stands up to again
  };
  RunState run_;  // the rotation a hit board or figure stands up to again
};

}  // namespace sniper
