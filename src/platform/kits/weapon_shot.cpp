#include "platform/kits/weapon_shot.h"

#include <algorithm>
#include <cmath>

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
  // With no hook installed the damage lands.
  return !hook || hook(ShotLanding{*weapon, hit, receiver, damage});
}

// An object with both components can be damaged twice by one hit, and the hook is asked separately
// each time. The owner's dead() is read after the first damage has been applied.
void strikeCharacter(Weapon* weapon, const physics::RaycastHit& hit, float damage) {
  engine::GameObject& struck = *hit.gameObject;
  if (auto* character = struck.getComponent<CharacterDamage>())
    if (lands(weapon, hit, ShotReceiver::Character, damage)) character->applyDamage(damage);
  auto* part = struck.getComponent<BodyPart>();
  CharacterDamage* owner = part ? characterOf(*part) : nullptr;
  // The hook sees the multiplied damage, while hitByPlayer() gets the plain value and returns what
  // is applied: with damage 40 and multiplier 2.5 the hook is shown 100. The hook comes first, so
  // a withheld hit never reaches hitByPlayer().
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
  // shoot() resolves the same camera and fires along its forward direction, so turning it here
  // aims the next shot.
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

engine::Vec2 sway(const Weapon& weapon) {
  const float steadiness = std::clamp(weapon.stability(), 0.0f, 100.0f) / 100.0f;
  const float amplitude = kMostSwayDegrees * (1 - steadiness);
  const auto t = static_cast<float>(weapon.runtime().time().time());
  return {amplitude * std::sin(1.3f * t), amplitude * 0.6f * std::sin(2.6f * t + 0.5f)};
}

engine::Vec3 shotDirection(const Weapon& weapon, engine::Vec3 forward) {
  const engine::Vec2 off = sway(weapon);
  const engine::Vec3 drift = weapon.wind() / kBulletSpeed;
  if (off == engine::Vec2{0}) return glm::normalize(forward + drift);
  engine::Vec3 right = glm::cross(forward, engine::kUp);
  if (glm::length(right) < 1e-6f) right = {1, 0, 0};  // straight up or down: any side will do
  right = glm::normalize(right);
  const engine::Vec3 up = glm::cross(right, forward);
  const engine::Quat turn = engine::angleAxis(-off.x, up) * engine::angleAxis(off.y, right);
  return glm::normalize(turn * forward + drift);
}

ShotResult shoot(Weapon& weapon) {
  ShotResult result;
  if (!weapon.fire()) return result;
  result.fired = true;
  engine::Runtime& rt = weapon.runtime();
  const engine::Transform& camera = aimingCamera(weapon).transform();
  const engine::Vec3 direction = shotDirection(weapon, camera.forward());
  result.hit = rt.service<physics::PhysicsWorld>().raycast(camera.position(), direction, weapon.reach(),
                                                           combatSettings(rt).shotLayers(), physics::TriggerQuery::Ignore);
  sound(weapon);
  trace(rt, camera, result.hit ? result.hit->point : camera.position() + direction * weapon.reach(), result.hit.has_value());
  if (result.hit) strikeFrom(&weapon, rt, *result.hit, static_cast<float>(weapon.damage()));
  return result;
}

void strike(engine::Runtime& rt, const physics::RaycastHit& hit, float damage) { strikeFrom(nullptr, rt, hit, damage); }

}  // namespace sniper::kits
