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

void CanSwimOrWalk::onTriggerStay(physics::Collider& other) {
  if (!checkOnStart) return;
  SwitchBetweenSwimming(isWater(other));
  checkOnStart = false;
}

void CanSwimOrWalk::bind(engine::TypeBuilder<CanSwimOrWalk>& t) {
  t.field("MainModel", &CanSwimOrWalk::MainModel)
      .field("anim", &CanSwimOrWalk::anim)
      .field("swimmingController", &CanSwimOrWalk::swimmingController)
      .field("landController", &CanSwimOrWalk::landController)
      .field("isSwimming", &CanSwimOrWalk::isSwimming)
      .field("SwimmingNavOffSet", &CanSwimOrWalk::SwimmingNavOffSet)
      .field("GroundNavOffSet", &CanSwimOrWalk::GroundNavOffSet)
      .field("checkOnStart", &CanSwimOrWalk::checkOnStart)
      .field("agent", &CanSwimOrWalk::agent)
      .op("SwitchBetweenSwimming", &CanSwimOrWalk::SwitchBetweenSwimming);
}

SNIPER_REGISTER_COMPONENT(CanSwimOrWalk)

}  // namespace sniper
