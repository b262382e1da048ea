/*
 * Subscribes to the animator on the first frame and then answers its inverse-kinematics callbacks
 * by writing the goals of both hands. Points and weights are read afresh in each pass, so a moved
 * point or a changed weight takes effect at the next one.
 */
#include "world/ik_script.h"

namespace sniper {

void IKScript::onStart() {
  if (!animator) animator = engine::refTo(getComponent<media::Animator>());
  if (animator) animator->addObserver(std::static_pointer_cast<IKScript>(shared_from_this()));
}

void IKScript::onIK(media::Animator& animated, int) {
  holdHand(animated, media::IKGoal::LeftHand, LHandPos1, LHandWeight);
  holdHand(animated, media::IKGoal::RightHand, RHandPos1, RHandWeight);
}

void IKScript::holdHand(media::Animator& animated, media::IKGoal goal, const engine::Ref<engine::GameObject>& point, float weight) {
  const engine::GameObject* target = point.get();
  // Without a target neither weights nor pose are written for this hand in this pass.
  if (!target) return;
  animated.setIKPositionWeight(goal, weight);
  animated.setIKRotationWeight(goal, weight);
  animated.setIKPosition(goal, target->transform().position());
  animated.setIKRotation(goal, target->transform().rotation());
}

void IKScript::bind(engine::TypeBuilder<IKScript>& t) {
  using Self = IKScript;
  t.field(SNIPER_M(animator))
      .field(SNIPER_M(LHandPos1))
      .field(SNIPER_M(LHandWeight))
      .field(SNIPER_M(RHandPos1))
      .field(SNIPER_M(RHandWeight));
}

SNIPER_REGISTER_COMPONENT(IKScript)

}  // namespace sniper
