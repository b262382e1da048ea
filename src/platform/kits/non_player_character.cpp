/*
 * Runs a character's frame by trying the hunt first and the patrol only when the hunt declines.
 * Both move through walkTo(), which works on the horizontal plane and turns the character through
 * face(). The shot timer and the waypoint index carry over between frames.
 */
#include "platform/kits/non_player_character.h"

#include "platform/engine/runtime.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/player_controller.h"

namespace sniper::kits {

void NonPlayerCharacter::bind(engine::TypeBuilder<NonPlayerCharacter>& t) {
  using Self = NonPlayerCharacter;
  t.field(SNIPER_M_(faction))
      .field(SNIPER_M_(huntPlayer))
      .field(SNIPER_M_(patrol))
      .field(SNIPER_M_(standWatch))
      .field(SNIPER_M_(attackRange))
      .field(SNIPER_M_(waypointGroup))
      .field(SNIPER_M_(lookPoint))
      .field(SNIPER_M_(speed))
      .field(SNIPER_M_(stopped))
      .field(SNIPER_M_(damage))
      .field(SNIPER_M_(fireInterval));
}

engine::GameObject& NonPlayerCharacter::lookPoint() const {
  if (engine::GameObject* set = lookPoint_.get()) return *set;
  return gameObject();
}

void NonPlayerCharacter::setSpeed(float speed, bool stop) {
  speed_ = speed;
  stopped_ = stop;
}

void NonPlayerCharacter::onUpdate() {
  const auto dt = static_cast<float>(runtime().time().deltaTime());
  // A hunt suspends the patrol but leaves nextWaypoint_ alone, so the walk later resumes toward
  // the same waypoint.
  if (hunt(dt)) return;
  if (patrol_ && !standWatch_) walkWaypoints(dt);
}

PlayerController* NonPlayerCharacter::player() {
  // The search repeats each time the reference is empty, so a player created later is still found.
  if (!player_) player_ = engine::refTo(runtime().findObjectOfType<PlayerController>());
  return player_.get();
}

bool NonPlayerCharacter::hunt(float dt) {
  if (!huntPlayer_ || faction_ == combatSettings(runtime()).friendlyFaction) return false;
  PlayerController* target = player();
  if (!target || target->dead() || !target->isActiveAndEnabled()) return false;
  const engine::Vec3 at = target->transform().position();
  if (engine::distance(transform().position(), at) > attackRange_) {
    // Leaving range discards the time gathered, so a returning player gets a full interval before
    // the next shot.
    sinceShot_ = 0;
    if (!standWatch_) walkTo(at, dt);
    return true;
  }
  face(at);
  sinceShot_ += dt;
  // The first shot also waits a full interval, 1.5 seconds by default. Surplus time is dropped,
  // and a long frame fires one shot at most.
  if (sinceShot_ >= fireInterval_) {
    sinceShot_ = 0;
    target->applyDamage(damage_);
  }
  return true;
}

void NonPlayerCharacter::walkWaypoints(float dt) {
  const engine::GameObject* group = waypointGroup_.get();
  if (!group || group->childCount() == 0) return;
  // The group may have lost children since the last frame.
  if (nextWaypoint_ >= group->childCount()) nextWaypoint_ = 0;
  if (walkTo(group->child(nextWaypoint_).transform().position(), dt))
    nextWaypoint_ = (nextWaypoint_ + 1) % group->childCount();
}

bool NonPlayerCharacter::walkTo(engine::Vec3 goal, float dt) {
  constexpr float kArrival = 0.01f;  // world placement goes through the parents' transforms
  engine::Transform& t = transform();
  // Takes the character's own height, so a waypoint above or below can still be reached.
  goal.y = t.position().y;
  if (!stopped_ && speed_ > 0) {
    face(goal);
    t.setPosition(engine::moveTowards(t.position(), goal, speed_ * dt));
  }
  return engine::distance(t.position(), goal) <= kArrival;
}

void NonPlayerCharacter::face(engine::Vec3 point) {
  engine::Transform& t = transform();
  engine::Vec3 flat = point - t.position();
  flat.y = 0;
  // Directly at the point there is no direction to turn to, so the old rotation stays.
  if (glm::length(flat) > 1e-4f) t.setRotation(engine::lookRotation(flat));
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::NonPlayerCharacter, "NonPlayerCharacter")
