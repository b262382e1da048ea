/*
 * Runs a two-state cycle from the frame update: state says whether the walker stands or walks, and
 * wait counts the seconds spent there. stand and RandomTurning are the two methods that switch
 * state, and each resets wait along with it, so a new state starts its full duration. A collision
 * goes straight to RandomTurning and cuts the current state short.
 */
#include "world/my_patrolling_ai_script.h"

#include "platform/engine/runtime.h"
#include "platform/kits/non_player_character.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sniper {

void MyPatrollingAIScript::onStart() {
  if (!mainModel) mainModel = engine::refTo(gameObject());
  if (!anim)
    if (auto* character = mainModel->getComponentInChildren<kits::NonPlayerCharacter>(true))
      anim = engine::refTo(character->gameObject().getComponentInChildren<media::Animator>(true));
}

void MyPatrollingAIScript::onUpdate() {
  if (!anim) return;
  if (freeze) {
    // Repeated in each frozen frame, which keeps wait at 0: once released, the walker still stands
    // a full idleDuration.
    stand();
    return;
  }
  const auto dt = static_cast<float>(runtime().time().deltaTime());
  if (state > 0) walk(speed * dt);
  // The time is tested before this frame's dt is added. With idleDuration 2 and frames of 0.5 s,
  // wait reaches 2 at the end of the fourth frame and the turn comes in the fifth.
  if (state == 0 && wait >= idleDuration) RandomTurning();
  if (state == 1 && wait >= moveDuration) stand();
  wait += dt;
}

void MyPatrollingAIScript::stand() {
  anim->setInteger(kAnimState, 0);
  state = 0;
  wait = 0;
}

void MyPatrollingAIScript::walk(float distance) {
  const engine::Vec3 step = transform().forward() * distance;
  // The character controller wins when both are present. It takes a displacement, while the body
  // takes the position to reach.
  if (auto* controller = getComponent<physics::CharacterController>()) {
    controller->move(step);
  } else if (auto* body = getComponent<physics::Rigidbody>()) {
    body->movePosition(transform().position() + step);
  }
}

void MyPatrollingAIScript::RandomTurning() {
  engine::Vec3 angles = transform().eulerAngles();
  // The heading is absolute, not added to the current one. The upper bound of the integer range is
  // excluded, hence the + 1.
  angles.y = static_cast<float>(runtime().random().range(kFirstHeading, kLastHeading + 1));
  transform().setEulerAngles(angles);
  if (anim) anim->setInteger(kAnimState, 1);
  state = 1;
  wait = 0;
}

void MyPatrollingAIScript::onCollisionEnter(const physics::Collision& collision) {
  if (!anim) return;  // a walker without an animator does nothing at all
  const engine::GameObject* other = collision.gameObject;
  // Name and layer must both match; a collision without an object counts as an obstacle.
  const bool terrain = other && other->name().find(kTerrainName) != std::string::npos && other->layer() == kTerrainLayer;
  if (!terrain) RandomTurning();
}

void MyPatrollingAIScript::bind(engine::TypeBuilder<MyPatrollingAIScript>& t) {
  using Self = MyPatrollingAIScript;
  t.field(SNIPER_M(speed))
      .state(SNIPER_M(state))
      .field(SNIPER_M(anim))
      .field(SNIPER_M(mainModel))
      .field(SNIPER_M(idleDuration))
      .field(SNIPER_M(moveDuration))
      .state(SNIPER_M(wait))
      .field(SNIPER_M(freeze))
      .op(SNIPER_M(RandomTurning));
}

SNIPER_REGISTER_COMPONENT(MyPatrollingAIScript)

}  // namespace sniper
