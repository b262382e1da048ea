#pragma once
// IKScript: holds an animated character's hands on given points (a gun's grip) whatever the
// body animation does. During each inverse-kinematics pass of its animator it sets the left-hand
// goal to LHandPos1 (position and rotation, weight LHandWeight), then the right-hand goal to
// RHandPos1 with RHandWeight. A hand without a point is left to the animation.
#include "platform/engine/registry.h"
#include "platform/media/animator.h"

namespace sniper {

class IKScript : public engine::Component, public media::AnimatorObserver {
 public:
  engine::Ref<media::Animator> animator;     // from the same object on the first frame when unset
  engine::Ref<engine::GameObject> LHandPos1;  // where the left hand goes
  float LHandWeight = 0;                      // 0..1
  engine::Ref<engine::GameObject> RHandPos1;  // where the right hand goes
  float RHandWeight = 0;                      // 0..1

  void onStart() override;
  void onIK(media::Animator& animator, int layer) override;

  static void bind(engine::TypeBuilder<IKScript>& t);

 private:
  static void holdHand(media::Animator& animator, media::IKGoal goal, const engine::Ref<engine::GameObject>& point, float weight);
};

}  // namespace sniper
