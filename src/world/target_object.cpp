#include "world/target_object.h"

#include <cmath>
#include <string>

#include "platform/engine/runtime.h"
#include "platform/kits/self_destruct.h"
#include "platform/kits/spline_mover.h"
#include "platform/kits/vehicle_driver.h"
#include "platform/media/audio_source.h"
#include "platform/media/renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "world/rotate_object_c.h"

namespace sniper {

namespace {

using engine::GameObject;
using engine::WaitSeconds;

// The explosion of a grounded vehicle: an impulse of mass x blastForce from its own position
// out to this radius, lifted by the modifier, and a spin five times as strong.
constexpr float kBlastRadius = 10;
constexpr float kBlastUpwards = 3;
constexpr float kBlastSpin = 5;
constexpr float kFallRate = 2.5f;  // share of the remaining angle a falling board turns per second

constexpr double kKillDelay = 0.25;
constexpr double kRemovalDelay = 1.5;
constexpr double kWrongVehicleWarning = 2;
constexpr double kDownTime = 5;

}  // namespace

// ---- first frame and shots ---------------------------------------------------------------

void TargetObject::onStart() { prepare(); }

void TargetObject::prepare() {
  if (run_.prepared) return;
  run_.prepared = true;
  if (!myTransform) myTransform = engine::refTo(gameObject());
  QM = MissionEvents::orScene(runtime(), QM);
  if (isVehicle && ArrowHead) ArrowHead->setActive(VehicleType == NPCType::Gangster);
  orgHitPoints = hitPoints;
}

void TargetObject::ApplyDamage(float damage) {
  if (!std::isfinite(damage)) return;  // a broken amount must not decide the target's fate
  prepare();  // a shot can come before the first frame
  hitPoints -= damage;
  // Exactly 0 counts as destroyed.
  if (hitPoints > 0) return;
  if (isVehicle) {
    if (detonated) return;
    // Set before the routine starts, so further hits on the wreck cannot detonate or score it
    // again.
    detonated = true;
    startRoutine(DetonateVehicle());
  } else if (!isHit) {
    knockDown();
  }
}

// The object whose physics, colliders and mesh are handled; it falls back to the component's own
// object when myTransform is unset or its object is gone.
GameObject& TargetObject::body() const {
  if (GameObject* set = myTransform.get()) return *set;
  return gameObject();
}

// ---- vehicles ----------------------------------------------------------------------------

engine::Routine TargetObject::DetonateVehicle() {
  if (auto* driver = body().getComponent<kits::VehicleDriver>()) {
    driver->setBrake(true);
    driver->setForwardSpeed(0);
  }
  if (ArrowHead && ArrowHead->activeSelf()) ArrowHead->setActive(false);
  explode();
  if (!QM) {
    runtime().log().error(gameObject().path() + ": TargetObject has no mission controller; the explosion is not scored");
  } else if (!QM->tutorialRunning()) {
    switch (VehicleType) {
      case NPCType::Innocent:
        QM->innocentDestroyed(kWrongVehicleWarning);
        break;
      case NPCType::Gangster:
        co_await WaitSeconds{kKillDelay};
        if (QM) QM->AddKill(PointsGain);
        break;
      case NPCType::Any:
        QM->scorePoints(PointsGain);
        QM->CheckQuestProgress();
        break;
    }
  }
  co_await WaitSeconds{kRemovalDelay};
  if (auto* remover = body().getComponent<kits::SelfDestruct>()) remover->destroyNow();
}

void TargetObject::explode() {
  GameObject* effect = BlastEffect.get();
  if (!effect) return;  // no effect object: no force, no effect, no sound
  if (InAir) {
    // A flying vehicle spins and drops out of the sky.
    auto* spin = getComponent<RotateObjectC>();
    if (spin) spin->setEnabled(true);
    // The mover is stopped and switched off so that it no longer carries the vehicle along its
    // path.
    if (auto* mover = getComponent<kits::SplineMover>()) {
      mover->stop();
      mover->setEnabled(false);
    }
    // Gravity is turned on only for a vehicle that also has the spin component.
    if (spin)
      if (auto* own = getComponent<physics::Rigidbody>()) own->useGravity = true;
  } else if (auto* rb = body().getComponent<physics::Rigidbody>()) {
    // Scaling by mass gives light and heavy vehicles the same change of speed. Mass 1000 and
    // blastForce 5 make an impulse of 5000, and a spin impulse of 25000 below.
    const float strength = rb->mass * static_cast<float>(blastForce);
    const engine::Transform& t = body().transform();
    rb->addExplosionForce(strength, t.position(), kBlastRadius, kBlastUpwards, physics::ForceMode::Impulse);
    rb->addTorque(-t.forward() * strength * kBlastSpin, physics::ForceMode::Impulse);
  }
  effect->setActive(true);
  if (auto* sound = effect->getComponent<media::AudioSource>()) sound->play();
}

// ---- boards and figures ------------------------------------------------------------------

void TargetObject::knockDown() {
  isHit = true;
  run_.standing = transform().localRotation();
  setAnimating(false);
  if (auto* rb = body().getComponent<physics::Rigidbody>()) rb->isKinematic = true;
  playHitSound();
  setBoxColliders(false);  // further shots pass through
  if (IsHuman) return;     // a figure reports nothing
  if (!QM) {
    runtime().log().error(gameObject().path() + ": TargetObject has no mission controller; the hit is not counted");
    return;
  }
  QM->CheckQuestProgress();
  QM->boardHit(PointsGain);
}

void TargetObject::playHitSound() {
  if (!body().getComponent<media::AudioSource>()) return;
  auto* source = getComponent<media::AudioSource>();
  if (!source) return;
  // The hit sound follows slow motion.
  const auto scale = static_cast<float>(runtime().time().timeScale());
  // At a time scale of 0.2 the pitch lies between 0.19 and 0.2; the small spread makes repeated
  // hits sound less alike.
  source->setPitch(runtime().random().range(0.95f * scale, scale));
  source->play();
}

void TargetObject::onUpdate() {
  if (isHit && !isDown) fall();
}

void TargetObject::fall() {
  engine::Transform& t = transform();
  engine::Vec3 angles = t.eulerAngles();
  const auto dt = static_cast<float>(runtime().time().deltaTime());
  // Moves by a share of what remains, so the fall slows towards its end. At 0.02 s a frame the
  // share is 0.05: from 0 towards 90 the first step is 4.5 degrees and the second about 4.3. Such
  // steps approach the target without reaching it, which is why a tolerance decides.
  angles.x = engine::lerpAngle(angles.x, ChangeAngleTo, kFallRate * dt);
  // Within the tolerance the board is down: Euler angles read back from a rotation rarely
  // land exactly on the target, and one already there must not stay "falling" for ever.
  const bool down = std::abs(engine::deltaAngle(angles.x, ChangeAngleTo)) <= kDownTolerance;
  if (down) angles.x = ChangeAngleTo;
  t.setEulerAngles(angles);
  if (!down) return;
  // Set before the routine starts: onUpdate then stops calling fall, so one knock-down starts one
  // reset.
  isDown = true;
  startRoutine(ResetTarget());
}

engine::Routine TargetObject::ResetTarget() {
  if (!isHit) co_return;
  co_await WaitSeconds{kDownTime};
  showMesh(false);
  co_await WaitSeconds{resetTime};
  // No wait lies between here and the end, so no frame passes with the colliders on while isHit
  // still blocks a new knock-down.
  setBoxColliders(true);
  showMesh(true);
  if (auto* rb = body().getComponent<physics::Rigidbody>()) rb->isKinematic = false;
  setAnimating(true);
  // Standing up again: the headless animation does not pose the model, so the rotation it
  // had when hit comes back here.
  if (run_.standing) transform().setLocalRotation(*run_.standing);
  isHit = false;
  isDown = false;
  // The next round starts from the full amount stored by prepare, whatever the last shots took
  // away.
  hitPoints = orgHitPoints;
}

void TargetObject::setBoxColliders(bool enabled) const {
  for (auto* box : body().getComponents<physics::BoxCollider>()) box->setEnabled(enabled);
}

void TargetObject::showMesh(bool shown) const {
  // Only one renderer is switched, the one found on the body itself.
  if (auto* mesh = body().getComponent<media::Renderer>()) mesh->setEnabled(shown);
}

void TargetObject::setAnimating(bool animating) const {
  if (media::Animation* a = anim.get()) a->setEnabled(animating);
}

void TargetObject::bind(engine::TypeBuilder<TargetObject>& t) {
  using Self = TargetObject;
  t.field(SNIPER_M(hitPoints))
      .field(SNIPER_M(myTransform))
      .field(SNIPER_M(ArrowHead))
      .state(SNIPER_M(isHit))
      .state(SNIPER_M(detonated))
      .field(SNIPER_M(anim))
      .field(SNIPER_M(resetTime))
      .field(SNIPER_M(blastForce))
      .field(SNIPER_M(PointsGain))
      .state(SNIPER_M(orgHitPoints))
      .state(SNIPER_M(isDown))
      .field(SNIPER_M(ChangeAngleTo))
      .field(SNIPER_M(IsHuman))
      .field(SNIPER_M(QM))
      .field(SNIPER_M(isVehicle))
      .field(SNIPER_M(InAir))
      .field(SNIPER_M(VehicleType))
      .field(SNIPER_M(bulletLookPoint))
      .field(SNIPER_M(camLockPoint))
      .field(SNIPER_M(BlastEffect))
      .op(SNIPER_M(ApplyDamage));
}

SNIPER_REGISTER_COMPONENT(TargetObject)

}  // namespace sniper
