/*
 * Flies a withheld shot to its target as a visible bullet with a camera riding on it.
 * StartBulletCam takes a bullet from the pool, slows time and starts CamInAction, which swaps the
 * cameras, while onUpdate steers the bullet frame by frame. The bullet reports back through
 * strikeEnding, strikeEnded and projectileLeaving. A strike goes through EndFollowCam and a lost
 * flight through abandon; both finish in EndAction, the one place that gives back normal time, the
 * player's controls and the scope camera. goBullet marks a flight under way, and BulletRef tells
 * this flight's bullet from others.
 */
#include "view/follow_bullet_cam.h"

#include <string>

#include "platform/engine/runtime.h"
#include "platform/kits/ammo_pickup.h"
#include "platform/kits/body_part.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/damage_target.h"
#include "platform/kits/non_player_character.h"
#include "platform/kits/object_pool.h"
#include "platform/kits/weapon_shot.h"
#include "platform/media/animator.h"
#include "platform/physics/rigidbody.h"
#include "view/bullet_cam_mission.h"
#include "view/bullet_cam_shot.h"
#include "view/rotate_camera_around.h"
#include "world/target_object.h"

namespace sniper {

namespace {

using engine::GameObject;

void showControls(engine::Runtime& rt, bool shown) {
  if (const auto& mission = BulletCamMission::ins(rt)) mission->showPlayControls(shown);
}

void setActive(GameObject* obj, bool active) {
  if (obj) obj->setActive(active);
}

// The character a struck object belongs to: through its damage receiver, else its body part.
kits::NonPlayerCharacter* characterStruck(const GameObject& struck) {
  // A damage receiver settles the answer even when it has no character; the body part is not tried
  // after it.
  if (const auto* receiver = struck.getComponent<kits::CharacterDamage>()) return receiver->character();
  const auto* part = struck.getComponent<kits::BodyPart>();
  const kits::CharacterDamage* owner = part ? kits::characterOf(*part) : nullptr;
  return owner ? owner->character() : nullptr;
}

}  // namespace

// The parents of the aiming camera are searched before those of the weapon. The result is null
// when neither search finds a player, so callers must test it.
kits::PlayerController* shooterOf(const kits::Weapon& weapon) {
  if (auto* found = kits::aimingCamera(weapon).getComponentInParent<kits::PlayerController>()) return found;
  return weapon.getComponentInParent<kits::PlayerController>();
}

// ---- set-up ------------------------------------------------------------------------------

void FollowBulletCam::onCreate() {
  installBulletCamShot(runtime());
  maxFlightSeconds_ = runtime().settings().number(kMaxFlightSetting);
}

void FollowBulletCam::onStart() {
  if (!WB) WB = engine::refTo(getComponent<kits::Weapon>());
  if (GameObject* cam = FollowCam.get()) {
    // This resting pose is relative to the camera's parent. EndAction hangs the camera under this
    // object and writes the same numbers back, so they fit only if the camera starts as this
    // object's child.
    CamRot = cam->transform().localEulerAngles();
    CamPos = cam->transform().localPosition();
    if (cam->activeSelf()) cam->setActive(false);
  }
}

// The fallback makes this work before onStart has filled WB.
kits::Weapon* FollowBulletCam::weapon() const {
  if (kits::Weapon* set = WB.get()) return set;
  return getComponent<kits::Weapon>();
}

bool FollowBulletCam::readyToFly() {
  std::string missing;
  const kits::Weapon* gun = weapon();
  const auto* pool = runtime().findObjectOfType<kits::ObjectPool>();
  const GameObject* projectile = pool ? pool->templateAt(projectilePoolIndex) : nullptr;
  // The checks stop at the first failure, and their order matters: the last one dereferences gun,
  // which an earlier one has tested.
  if (!FollowCam) missing = "no FollowCam";
  else if (!Muzzle) missing = "no Muzzle";
  else if (!gun) missing = "no Weapon";
  else if (!projectile || !projectile->getComponent<kits::PooledProjectile>())
    missing = "no PooledProjectile at pool index " + std::to_string(projectilePoolIndex);
  else if (gameObject().isChildOf(kits::aimingCamera(*gun)) || &kits::aimingCamera(*gun) == &gameObject())
    missing = "its weapon's camera above it (switching the camera off would end the sequence)";
  if (missing.empty()) return true;
  runtime().log().error(gameObject().path() + ": FollowBulletCam cannot fly: " + missing + "; the shot is dealt at once");
  return false;
}

// ---- the sequence ------------------------------------------------------------------------

void FollowBulletCam::setTimeScale(double scale) { runtime().time().setTimeScale(scale); }

media::Animator* FollowBulletCam::camAnimator() const {
  const GameObject* cam = FollowCam.get();
  return cam ? cam->getComponent<media::Animator>() : nullptr;
}

RotateCameraAround* FollowBulletCam::orbit() const {
  const GameObject* cam = FollowCam.get();
  return cam ? cam->getComponent<RotateCameraAround>() : nullptr;
}

void FollowBulletCam::detachCam() {
  if (GameObject* cam = FollowCam.get()) cam->setParent(nullptr);
}

GameObject* FollowBulletCam::spawnBullet(const kits::Weapon& gun) {
  auto* pool = runtime().findObjectOfType<kits::ObjectPool>();
  if (!pool || !Muzzle) return nullptr;
  return pool->spawn(projectilePoolIndex, Muzzle->transform().position(), kits::aimingCamera(gun).transform().rotation());
}

void FollowBulletCam::StartBulletCam(float Damage, GameObject& HitObj, engine::Vec3 hitPoint) {
  kits::Weapon* gun = weapon();
  // An EndAction still waiting from an earlier sequence would otherwise restore normal time and
  // hide the camera in the middle of this flight.
  stopAllRoutines();
  showControls(runtime(), false);
  GameObject* bullet = gun ? spawnBullet(*gun) : nullptr;
  auto* projectile = bullet ? bullet->getComponent<kits::PooledProjectile>() : nullptr;
  // Time and the player are still untouched at this point, so showing the controls again is all
  // there is to undo.
  if (!projectile) {
    runtime().log().error(gameObject().path() + ": FollowBulletCam could not spawn its bullet");
    showControls(runtime(), true);
    return;
  }
  Bullet = engine::refTo(bullet);
  hitCol = engine::refTo(HitObj);
  setActive(gun->muzzleFlash(), false);
  setActive(Muzzle.get(), true);
  BulletRef = engine::refTo(projectile);
  projectile->setBulletCamera(*this);
  kits::PlayerController* player = shooterOf(*gun);
  projectile->setPlayer(player);
  projectile->initialise();
  // A zero hitPoint means "fly to the object itself", as letShotLand asks for characters and
  // vehicles. For a board it passes the struck point, which goal() then uses instead of the
  // object's position.
  NotEnemy = hitPoint != engine::Vec3{0, 0, 0};
  if (NotEnemy) HP = hitPoint;
  goBullet = true;
  flightEnds_ = runtime().time().time() + maxFlightSeconds_;
  if (auto* pickup = bullet->getComponent<kits::AmmoPickup>()) pickup->pointAt(gun->gameObject());
  // letShotLand withholds the damage of a flown shot, so the bullet has to carry it: with 10
  // already added and a Damage of 50, it carries 60 extra.
  projectile->setExtraDamage(projectile->addedDamage() + Damage);
  // steer places the bullet itself each frame; gravity would pull it off that line.
  if (auto* body = bullet->getComponent<physics::Rigidbody>()) body->useGravity = false;
  setTimeScale(kLaunchScale);
  // While this is set, letShotLand withholds further hits on characters and targets and starts no
  // second flight. EndAction clears it.
  if (player) player->setBulletInAction(true);
  stopTarget(HitObj);
  // Besides holding the target still, this matters to strikeEnding, which does not accept a board
  // whose animation is enabled.
  if (auto* aimed = HitObj.getComponent<TargetObject>())
    if (media::Animation* animation = aimed->anim.get()) animation->setEnabled(false);
  // Remembered before CamInAction switches it off, so that EndAction turns the very same object on
  // again.
  scopeCamera_ = engine::refTo(kits::aimingCamera(*gun));
  startRoutine(CamInAction());
}

// Handles a character struck directly or through one of its body parts. Vehicles and boards are
// halted by letShotLand before the flight starts.
void FollowBulletCam::stopTarget(GameObject& target) const {
  if (auto* character = target.getComponent<kits::NonPlayerCharacter>()) character->setSpeed(0, true);
  if (const auto* part = target.getComponent<kits::BodyPart>())
    if (kits::CharacterDamage* owner = kits::characterOf(*part))
      if (kits::NonPlayerCharacter* character = owner->character()) character->setSpeed(0, true);
}

engine::Routine FollowBulletCam::CamInAction() {
  setActive(scopeCamera_.get(), false);
  setActive(FollowCam.get(), true);
  following = true;
  // Real seconds, because time is already slowed: at a scale of 0.1, half a second of game time
  // would last five real seconds.
  co_await engine::WaitRealSeconds{kLaunchSeconds};
  // Looked up after the wait, since the bullet may have gone in the meantime.
  kits::PooledProjectile* projectile = BulletRef.get();
  if (projectile)
    if (media::AudioSource* sound = projectile->soundSource()) sound->setEnabled(true);
  if (Muzzle && Muzzle->activeSelf()) Muzzle->setActive(false);
  if (kits::Weapon* gun = weapon()) setActive(gun->muzzleFlash(), true);
  setTimeScale(kRideScale);
  detachCam();
  // From here the camera moves with the bullet. Its having a parent is also what tells
  // EndFollowCam that it still needs placing.
  if (GameObject* cam = FollowCam.get(); cam && projectile) cam->setParent(&projectile->cameraAnchor());
  if (media::Animator* animator = camAnimator()) animator->setEnabled(true);
  co_await engine::WaitRealSeconds{kSettleSeconds};
}

void FollowBulletCam::onUpdate() {
  // Tested before steering, so a flight whose bullet or target has gone ends here and nothing
  // below moves it in the same frame.
  if (goBullet && flightLost()) {
    abandon();
    return;
  }
  if (!CloseEnough) nearTargetTest();
  if (Bullet && hitCol && goBullet) steer();
}

// Callers must have checked hitCol. Without a fixed point the object's position is read afresh on
// each call, so a target that still moves is followed.
engine::Vec3 FollowBulletCam::goal() const { return NotEnemy ? HP : hitCol->transform().position(); }

bool FollowBulletCam::flightLost() const {
  // These tests come first because goal() dereferences hitCol. A target that has been switched off
  // also counts as lost.
  if (!Bullet || !hitCol || !hitCol->activeInHierarchy()) return true;
  // A bullet standing on its goal has had its way there tested since it arrived: had there
  // been anything to strike, the strike would have ended the flight.
  constexpr float kAtGoal = 1e-4f;
  if (engine::distance(Bullet->transform().position(), goal()) <= kAtGoal) return true;
  return runtime().time().time() >= flightEnds_;
}

void FollowBulletCam::nearTargetTest() {
  if (!Bullet || !hitCol) return;
  if (engine::distance(Bullet->transform().position(), goal()) > TooCloseDistance) return;
  CloseEnough = true;
  CloseEnoughToEnemy(*hitCol, true);
}

void FollowBulletCam::steer() {
  engine::Transform& bullet = Bullet->transform();
  const engine::Vec3 to = goal();
  bullet.lookAt(to);
  // Speed times frame time: at a projectileForceAmt of 50, a frame of 0.02 s moves the bullet 1
  // unit. Slowed time shortens the frame time and so the step.
  const auto step = static_cast<float>(projectileForceAmt * runtime().time().deltaTime());
  bullet.setPosition(engine::moveTowards(bullet.position(), to, step));
}

void FollowBulletCam::CloseEnoughToEnemy(GameObject& Obj, bool withEnemy) {
  if (!withEnemy) return;
  following = false;
  const auto* target = Obj.getComponentInParent<TargetObject>();
  // At a board the camera leaves the bullet early and circles the struck point. It then has no
  // parent, so EndFollowCam leaves it where it is. For characters and vehicles it stays on the
  // bullet and only its animation changes.
  if (target && !target->isVehicle) {
    detachCam();
    if (media::Animator* animator = camAnimator()) animator->setEnabled(false);
    if (RotateCameraAround* around = orbit()) {
      around->setEnabled(true);
      around->lookPos = HP;
      around->usePos = true;
    }
  } else if (media::Animator* animator = camAnimator()) {
    animator->setTrigger(kStillTrigger);
  }
  setTimeScale(kNearScale);
}

void FollowBulletCam::EndFollowCam(GameObject& Obj, bool withEnemy) {
  GameObject* cam = FollowCam.get();
  if (cam && cam->parent()) {
    following = false;
    // Detached before it is placed, so that the bullet's later movement or return to the pool does
    // not take the camera along.
    detachCam();
    if (media::Animator* animator = camAnimator()) animator->setEnabled(false);
    if (withEnemy) {
      RotateCameraAround* around = orbit();
      const auto* ownCharacter = Obj.getComponent<kits::NonPlayerCharacter>();
      const auto* aboveCharacter = Obj.parent() ? Obj.parent()->getComponentInParent<kits::NonPlayerCharacter>() : nullptr;
      const auto* target = Obj.getComponent<TargetObject>();
      const auto* targetAbove = Obj.getComponentInParent<TargetObject>();
      // A character wins over a vehicle, and a vehicle over a board. The character may sit on the
      // struck object or above it, as when a body part was hit.
      if (const kits::NonPlayerCharacter* character = ownCharacter ? ownCharacter : aboveCharacter) {
        cam->transform().setPosition(character->lookPoint().transform().position());
        if (around) {
          around->setEnabled(true);
          around->ObjectLookAt = engine::refTo(Obj);
          around->usePos = false;  // an earlier board flight left it set: circle the character
        }
      } else if (target && target->isVehicle) {
        GameObject& aim = target->bulletLookPoint ? *target->bulletLookPoint : Obj;
        // Without a lock point the camera stays where it left the bullet.
        if (GameObject* lock = target->camLockPoint.get()) cam->transform().setPosition(lock->transform().position());
        if (around) {
          around->setEnabled(true);
          // A target in the air is watched as an object, so the view follows it while it moves;
          // one on the ground is watched at the point its aim object has now.
          around->usePos = !target->InAir;
          if (target->InAir) around->ObjectLookAt = engine::refTo(aim);
          else around->lookPos = aim.transform().position();
        }
      } else if (targetAbove && !targetAbove->isVehicle && around) {
        around->setEnabled(true);
        around->lookPos = HP;
        around->usePos = true;
      }
      setTimeScale(kNearScale);
    }
  }
  startRoutine(EndAction(withEnemy));
}

engine::Routine FollowBulletCam::EndAction(bool withEnemy) {
  // With this cleared, onUpdate stops steering, and projectileLeaving no longer takes the bullet's
  // departure for a lost flight.
  goBullet = false;
  // Counted in game time, unlike the waits in CamInAction, so slow motion stretches it: at a scale
  // of 0.25, 2 seconds last 8 real ones.
  co_await engine::WaitSeconds{withEnemy ? kAftermathSeconds : kMissSeconds};
  GameObject* cam = FollowCam.get();
  setActive(cam, false);
  setTimeScale(kPlayScale);
  if (kits::Weapon* gun = weapon())
    if (kits::PlayerController* player = shooterOf(*gun)) player->setBulletInAction(false);
  if (cam) {
    // The parent comes first because the pose restored below is relative to it.
    cam->setParent(&gameObject());
    cam->transform().setLocalPosition(CamPos);
    cam->transform().setLocalEulerAngles(CamRot);
  }
  // The orbit of this sequence must not turn the camera while it rides the next bullet.
  if (RotateCameraAround* around = orbit()) around->setEnabled(false);
  showControls(runtime(), true);
  setActive(scopeCamera_.get(), true);
}

void FollowBulletCam::abandon() {
  // Cleared first so that a projectileLeaving report caused by switching the bullet off below does
  // not enter abandon a second time.
  goBullet = false;
  following = false;
  // A CamInAction still waiting would otherwise slow time again and move the camera after the
  // flight was given up.
  stopAllRoutines();
  // The camera has to come off before the bullet is switched off, or it would go dark with its
  // parent during EndAction's wait.
  if (GameObject* cam = FollowCam.get(); cam && Bullet && cam->isChildOf(*Bullet)) {
    detachCam();
    if (media::Animator* animator = camAnimator()) animator->setEnabled(false);
  }
  setActive(Bullet.get(), false);  // back to the pool: nothing steers it any more
  startRoutine(EndAction(false));
}

// ---- what the bullet reports -------------------------------------------------------------

bool FollowBulletCam::fliesThrough(const kits::PooledProjectile& projectile, const physics::RaycastHit& hit) const {
  if (&projectile != BulletRef.get() || !hit.gameObject || !hitCol) return false;
  const GameObject& struck = *hit.gameObject;
  // A TargetObject decides alone: only a detonated vehicle is passed, and not when it is the one
  // being flown to.
  if (const auto* target = struck.getComponentInParent<TargetObject>())
    return target->isVehicle && target->detonated && target != hitCol->getComponentInParent<TargetObject>();
  if (const auto* receiver = struck.getComponent<kits::CharacterDamage>()) return receiver->dead();
  const auto* part = struck.getComponent<kits::BodyPart>();
  const kits::CharacterDamage* owner = part ? kits::characterOf(*part) : nullptr;
  return owner && owner->dead();
}

// Gives true for a strike that ends the flight on an enemy, false for one that ends it on a prop,
// and nothing when the strike should not end it. An enabled character or a Gangster vehicle gives
// true, a damageable prop false, a human target or any other vehicle nothing.
std::optional<bool> FollowBulletCam::strikeEnding(kits::PooledProjectile& projectile, const physics::RaycastHit& hit) {
  if (&projectile != BulletRef.get() || !hit.gameObject) return std::nullopt;
  const GameObject& struck = *hit.gameObject;
  const kits::CombatSettings& settings = kits::combatSettings(runtime());
  if (struck.layer() == settings.characterLayer) {
    const kits::NonPlayerCharacter* character = characterStruck(struck);
    if (character && character->enabled()) return true;
  } else if (struck.layer() == settings.targetLayer) {
    if (const auto* target = struck.getComponentInParent<TargetObject>()) {
      if (target->isVehicle && target->VehicleType == NPCType::Gangster) return true;
      const bool board = !target->isVehicle && !target->IsHuman;
      if (board && !(target->anim && target->anim->enabled())) return true;
    }
  } else if (settings.isPropLayer(struck.layer()) && struck.getComponentInParent<kits::DamageTarget>()) {
    return false;
  }
  return std::nullopt;
}

void FollowBulletCam::strikeEnded(kits::PooledProjectile& projectile, GameObject& struck, bool withEnemy) {
  // Reports from bullets other than this flight's are ignored.
  if (&projectile == BulletRef.get()) EndFollowCam(struck, withEnemy);
}

void FollowBulletCam::projectileLeaving(kits::PooledProjectile& projectile) {
  // goBullet separates a bullet that leaves in mid-flight, which must be wound up here, from one
  // whose ending is already under way.
  if (&projectile == BulletRef.get() && goBullet) abandon();
}

void FollowBulletCam::bind(engine::TypeBuilder<FollowBulletCam>& t) {
  using Self = FollowBulletCam;
  // The entries listed as state are written by this code during set-up or flight. Private members
  // such as scopeCamera_ and flightEnds_ are not listed.
  t.field(SNIPER_M(FollowCam))
      .state(SNIPER_M(Bullet))
      .field(SNIPER_M(Muzzle))
      .state(SNIPER_M(BulletRef))
      .field(SNIPER_M(projectilePoolIndex))
      .field(SNIPER_M(WB))
      .state(SNIPER_M(CamPos))
      .state(SNIPER_M(CamRot))
      .state(SNIPER_M(CloseEnough))
      .field(SNIPER_M(projectileForceAmt))
      .state(SNIPER_M(hitCol))
      .state(SNIPER_M(HP))
      .field(SNIPER_M(TooCloseDistance))
      .state(SNIPER_M(following))
      .state(SNIPER_M(goBullet))
      .state(SNIPER_M(NotEnemy));
}

SNIPER_REGISTER_COMPONENT(FollowBulletCam)

}  // namespace sniper
