#include "view/bullet_cam_shot.h"

#include "platform/kits/body_part.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/non_player_character.h"
#include "platform/kits/spline_mover.h"
#include "platform/kits/vehicle_driver.h"
#include "platform/kits/weapon_shot.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "view/bullet_cam_mission.h"
#include "view/follow_bullet_cam.h"
#include "world/death_controller.h"
#include "world/target_object.h"

namespace sniper {

namespace {

using engine::GameObject;
using kits::ShotLanding;

bool completesMission(engine::Runtime& rt) {
  const auto& mission = BulletCamMission::ins(rt);
  return mission && mission->nextKillCompletes();
}

// Needs a struck object; letShotLand has already let hits without one through.
bool fartherThan(const ShotLanding& shot, float distance) {
  const engine::Vec3 camera = kits::aimingCamera(shot.weapon).transform().position();
  return engine::distance(camera, shot.hit.gameObject->transform().position()) > distance;
}

// The flag is raised by StartBulletCam and lowered by EndAction. A weapon with no shooter counts
// as having no sequence.
bool sequenceRunning(const kits::Weapon& weapon) {
  const kits::PlayerController* player = shooterOf(weapon);
  return player && player->bulletInAction();
}

// The weapon's bullet camera when it has one that can fly (a designer mistake is logged).
FollowBulletCam* flyingCamera(const kits::Weapon& weapon) {
  auto* camera = weapon.getComponent<FollowBulletCam>();
  return camera && camera->readyToFly() ? camera : nullptr;
}

float gunDamage(const ShotLanding& shot) { return static_cast<float>(shot.weapon.damage()); }

// A character's share of the shot: withheld while it is disabled or a sequence runs, flown by
// the camera when the shot would kill it from beyond `rideDistance`, else dealt.
bool characterLands(const ShotLanding& shot, const kits::CharacterDamage* victim, float rideDistance) {
  const kits::NonPlayerCharacter* character = victim ? victim->character() : nullptr;
  if (!character) return true;  // no controller, no faction: an ordinary hit
  if (!character->enabled() || sequenceRunning(shot.weapon)) return false;
  engine::Runtime& rt = shot.weapon.runtime();
  // A death the mission does not count as a kill (main-story mission 12's gunmen) completes
  // nothing, so it is not flown.
  const auto* death = victim->gameObject().getComponent<DeathController>();
  const bool counted = !death || death->countsAsKill();
  const bool ride = character->faction() != kits::combatSettings(rt).friendlyFaction && counted && completesMission(rt) &&
                    victim->hitPoints() - shot.damage <= 0 && fartherThan(shot, rideDistance);
  FollowBulletCam* camera = ride ? flyingCamera(shot.weapon) : nullptr;
  if (!camera) return true;
  camera->StartBulletCam(gunDamage(shot), *shot.hit.gameObject, {0, 0, 0});
  return false;
}

// A driver takes precedence; the spline mover is tried only on a vehicle without one. Halting it
// keeps the aim point still during the flight.
void stopVehicle(TargetObject& vehicle) {
  GameObject& own = vehicle.gameObject();
  if (auto* driver = own.getComponent<kits::VehicleDriver>()) {
    driver->setBrake(true);
    driver->setForwardSpeed(0);
  } else if (auto* mover = own.getComponent<kits::SplineMover>()) {
    mover->stop();
    mover->setEnabled(false);
  }
}

// A kinematic body ignores forces, so the board stays where the bullet is heading.
void holdBoard(TargetObject& board) {
  GameObject& body = board.myTransform ? *board.myTransform : board.gameObject();
  if (auto* rb = body.getComponent<physics::Rigidbody>()) rb->isKinematic = true;
}

bool targetLands(const ShotLanding& shot) {
  GameObject& struck = *shot.hit.gameObject;
  auto* target = struck.getComponentInParent<TargetObject>();
  if (!target || sequenceRunning(shot.weapon)) return false;
  const bool innocentOrNeutral = target->isVehicle && target->VehicleType != NPCType::Gangster;
  // Only the shot that finishes the target is flown; one that leaves it standing is ordinary,
  // and so is one at a wreck (a helicopter shot down a moment before, falling across the line
  // of fire), which has nothing left to finish.
  const bool lethal = target->hitPoints > 0 && !target->detonated && target->hitPoints - shot.damage <= 0;
  if (!completesMission(shot.weapon.runtime()) || target->IsHuman || innocentOrNeutral || !lethal ||
      !fartherThan(shot, kTargetRideDistance))
    return true;
  FollowBulletCam* camera = flyingCamera(shot.weapon);
  if (!camera) return true;
  if (target->isVehicle) {
    stopVehicle(*target);
    // A vehicle without an aim point is flown to where it was struck.
    GameObject& aim = target->bulletLookPoint ? *target->bulletLookPoint : struck;
    camera->StartBulletCam(gunDamage(shot), aim, {0, 0, 0});
  } else {
    holdBoard(*target);
    camera->TooCloseDistance = kBoardTooCloseDistance;
    camera->StartBulletCam(gunDamage(shot), struck, shot.hit.point);
  }
  return false;
}

}  // namespace

bool letShotLand(const ShotLanding& shot) {
  if (!shot.hit.gameObject) return true;
  const GameObject& struck = *shot.hit.gameObject;
  switch (shot.receiver) {
    case kits::ShotReceiver::Target:
      return targetLands(shot);
    case kits::ShotReceiver::Character:
      return characterLands(shot, struck.getComponent<kits::CharacterDamage>(), kCharacterRideDistance);
    case kits::ShotReceiver::BodyPart: {
      const auto* part = struck.getComponent<kits::BodyPart>();
      // A part without an owner passes null, which characterLands treats as an ordinary hit.
      return characterLands(shot, part ? kits::characterOf(*part) : nullptr, kPartRideDistance);
    }
  }
  return true;
}

// Each camera's creation assigns the same function, so repeated calls change nothing.
void installBulletCamShot(engine::Runtime& rt) { kits::gameHooks(rt).shotLanding = letShotLand; }

}  // namespace sniper
