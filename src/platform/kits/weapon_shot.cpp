#include "platform/kits/weapon_shot.h"

#include "platform/engine/runtime.h"
#include "platform/kits/body_part.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/damage_target.h"
#include "platform/kits/weapon.h"
#include "platform/media/camera.h"

namespace sniper::kits {

namespace {

void strikeCharacter(engine::GameObject& struck, float damage) {
  if (auto* character = struck.getComponent<CharacterDamage>()) character->applyDamage(damage);
  auto* part = struck.getComponent<BodyPart>();
  CharacterDamage* owner = part ? characterOf(*part) : nullptr;
  if (owner && !owner->dead()) owner->applyDamage(part->hitByPlayer(damage));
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

ShotResult shoot(Weapon& weapon) {
  ShotResult result;
  if (!weapon.fire()) return result;
  result.fired = true;
  engine::Runtime& rt = weapon.runtime();
  const engine::Transform& camera = aimingCamera(weapon).transform();
  result.hit = rt.service<physics::PhysicsWorld>().raycast(camera.position(), camera.forward(), weapon.range(),
                                                           combatSettings(rt).shotLayers(),
                                                           physics::TriggerQuery::Ignore);
  if (result.hit) strike(rt, *result.hit, static_cast<float>(weapon.damage()));
  return result;
}

void strike(engine::Runtime& rt, const physics::RaycastHit& hit, float damage) {
  engine::GameObject* struck = hit.gameObject;
  if (!struck) return;
  const CombatSettings& settings = combatSettings(rt);
  if (struck->layer() == settings.targetLayer) {
    if (auto* target = struck->getComponentInParent<DamageTarget>()) target->takeDamage(damage);
  } else if (struck->layer() == settings.characterLayer) {
    strikeCharacter(*struck, damage);
  }
}

}  // namespace sniper::kits
