/*
 * Turns water trigger events into a swim or walk mode. Enter, exit and the one-time start check
 * all go through SwitchBetweenSwimming, which drops repeated requests, fills missing links and
 * lets switchTo apply the change. isSwimming is the shared state that decides whether there is
 * anything to do.
 */
#include "world/can_swim_or_walk.h"

#include "platform/physics/capsule_collider.h"

namespace sniper {

namespace {

bool isWater(const physics::Collider& c) { return c.gameObject().compareTag(CanSwimOrWalk::kWaterTag); }

}  // namespace

void CanSwimOrWalk::onStart() {
  findLinks();
  checkOnStart = true;
}

// The order matters: the agent is looked up on MainModel, so the character must be found first.
// Links already set are kept.
void CanSwimOrWalk::findLinks() {
  if (!anim) anim = engine::refTo(getComponent<media::Animator>());
  if (!MainModel) MainModel = engine::refTo(gameObject().parent());
  if (!agent && MainModel) agent = engine::refTo(MainModel->getComponent<kits::NavigationAgent>());
}

void CanSwimOrWalk::SwitchBetweenSwimming(bool Swim) {
  if (Swim == isSwimming) return;
  findLinks();  // the first contacts of a scene come before its first frame
  switchTo(Swim, Swim ? swimmingController : landController, Swim ? SwimmingNavOffSet : GroundNavOffSet);
}

// Each part is optional: a missing animator, agent or capsule is skipped and the mode still
// changes. With the default offsets, entering water lowers the agent's offset from 1 to 0.
void CanSwimOrWalk::switchTo(bool swim, const std::shared_ptr<media::AnimatorController>& controller, float offset) {
  if (media::Animator* animator = anim.get()) animator->setController(controller);
  isSwimming = swim;
  auto* capsule = getComponent<physics::CapsuleCollider>();
  if (capsule) capsule->setEnabled(false);
  if (kits::NavigationAgent* a = agent.get()) a->setBaseOffset(offset);
  if (capsule) capsule->setEnabled(true);
}

void CanSwimOrWalk::onTriggerEnter(physics::Collider& other) {
  if (isWater(other)) SwitchBetweenSwimming(true);
}

void CanSwimOrWalk::onTriggerExit(physics::Collider& other) {
  if (isWater(other)) SwitchBetweenSwimming(false);
}

// Any trigger volume uses up the check, not just water: a first stay in another volume selects
// walking.
void CanSwimOrWalk::onTriggerStay(physics::Collider& other) {
  if (!checkOnStart) return;
  SwitchBetweenSwimming(isWater(other));
  checkOnStart = false;
}

void CanSwimOrWalk::bind(engine::TypeBuilder<CanSwimOrWalk>& t) {
  using Self = CanSwimOrWalk;
  t.field(SNIPER_M(MainModel))
      .field(SNIPER_M(anim))
      .field(SNIPER_M(swimmingController))
      .field(SNIPER_M(landController))
      .field(SNIPER_M(isSwimming))
      .field(SNIPER_M(SwimmingNavOffSet))
      .field(SNIPER_M(GroundNavOffSet))
      .field(SNIPER_M(checkOnStart))
      .field(SNIPER_M(agent))
      .op(SNIPER_M(SwitchBetweenSwimming));
}

SNIPER_REGISTER_COMPONENT(CanSwimOrWalk)

}  // namespace sniper
