#include "platform/kits/weapon_shot.h"

#include "platform/engine/runtime.h"
#include "platform/kits/body_part.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/damage_target.h"
#include "platform/kits/game_hooks.h"
#include "platform/kits/shot_log.h"
#include "platform/kits/weapon.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"

namespace sniper::kits {

namespace {

// Whether the game lets `weapon`'s shot deal `damage` to `receiver` now (always, for damage
// that comes from no weapon of the player).
bool lands(Weapon* weapon, const physics::RaycastHit& hit, ShotReceiver receiver, float damage) {
  if (!weapon) return true;
  // A copy: the handler may install other hooks while it runs.
  const auto hook = gameHooks(weapon->runtime()).shotLanding;
  return !hook || hook(ShotLanding{*weapon, hit, receiver, damage});
}

void strikeCharacter(Weapon* weapon, const physics::RaycastHit& hit, float damage) {
  engine::GameObject& struck = *hit.gameObject;
  if (auto* character = struck.getComponent<CharacterDamage>())
    if (lands(weapon, hit, ShotReceiver::Character, damage)) character->applyDamage(damage);
  auto* part = struck.getComponent<BodyPart>();
  CharacterDamage* owner = part ? characterOf(*part) : nullptr;
  if (owner && !owner->dead() && lands(weapon, hit, ShotReceiver::BodyPart, damage * part->damageMultiplier()))
    owner->applyDamage(part->hitByPlayer(damage));
}

// Hands `damage` to what `hit` struck; `weapon` is the player's gun that fired, or null.
void strikeFrom(Weapon* weapon, engine::Runtime& rt, const physics::RaycastHit& hit, float damage) {
  engine::GameObject* struck = hit.gameObject;
  if (!struck) return;
  const CombatSettings& settings = combatSettings(rt);
  if (struck->layer() == settings.targetLayer) {
    if (auto* target = struck->getComponentInParent<DamageTarget>())
      if (lands(weapon, hit, ShotReceiver::Target, damage)) target->takeDamage(damage);
  } else if (struck->layer() == settings.characterLayer) {
    strikeCharacter(weapon, hit, damage);
  }
}

}  // namespace

engine::GameObject& aimingCamera(const Weapon& weapon) {
  if (engine::GameObject* own = weapon.mainCamera()) return *own;
  if (media::Camera* main = media::mainCamera(weapon.runtime())) return main->gameObject();
  return weapon.gameObject();
}

void aimAt(const Weapon& weapon, engine::Vec3 point) {
  engine::Transform& camera = aimingCamera(weapon).transform();
  camera.setRotation(engine::lookRotation(point - camera.position()));
}

namespace {

// The report of the shot: the gun's own sound source, when it has one, plays its clip over
// whatever it plays.
void sound(Weapon& weapon) {
  if (auto* source = weapon.getComponent<media::AudioSource>(); source && source->clip())
    source->playOneShot(source->clip());
}

// Where the barrel is, seen from the aiming camera: a little right, below and ahead of the eye.
constexpr engine::Vec3 kBarrel{0.25f, -0.2f, 0.8f};

void trace(engine::Runtime& rt, const engine::Transform& camera, engine::Vec3 end, bool struck) {
  rt.service<ShotLog>().record({camera.transformPoint(kBarrel), end, struck, rt.time().realtime()});
}

}  // namespace

ShotResult shoot(Weapon& weapon) {
  ShotResult result;
  if (!weapon.fire()) return result;
  result.fired = true;
  engine::Runtime& rt = weapon.runtime();
  const engine::Transform& camera = aimingCamera(weapon).transform();
  result.hit = rt.service<physics::PhysicsWorld>().raycast(camera.position(), camera.forward(), weapon.range(),
                                                           combatSettings(rt).shotLayers(),
                                                           physics::TriggerQuery::Ignore);
  sound(weapon);
  trace(rt, camera, result.hit ? result.hit->point : camera.position() + camera.forward() * weapon.range(),
        result.hit.has_value());
  if (result.hit) strikeFrom(&weapon, rt, *result.hit, static_cast<float>(weapon.damage()));
  return result;
}

void strike(engine::Runtime& rt, const physics::RaycastHit& hit, float damage) { strikeFrom(nullptr, rt, hit, damage); }

}  // namespace sniper::kits
