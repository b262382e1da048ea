#pragma once
// CanSwimOrWalk: on a child object of a character that moves by navigation agent, it switches
// the character between walking and swimming at water: entering a trigger volume tagged
// "Water" makes it swim, leaving one makes it walk. The first trigger volume it stays in after
// its first frame decides the mode it starts in (a character placed in water swims). A switch
// swaps the animator's controller and the agent's height offset, with the object's capsule
// collider off while it happens.
#include <memory>

#include "platform/engine/registry.h"
#include "platform/kits/navigation_agent.h"
#include "platform/media/animator.h"

namespace sniper {

class CanSwimOrWalk : public engine::Component {
 public:
  static constexpr const char* kWaterTag = "Water";

  engine::Ref<engine::GameObject> MainModel;  // the character; the parent object when unset
  engine::Ref<media::Animator> anim;          // from the same object when unset
  std::shared_ptr<media::AnimatorController> swimmingController;
  std::shared_ptr<media::AnimatorController> landController;
  bool isSwimming = false;
  float SwimmingNavOffSet = 0;  // the agent's height offset while swimming
  float GroundNavOffSet = 1;    // ...and on land
  bool checkOnStart = false;    // the next trigger stay decides the mode
  engine::Ref<kits::NavigationAgent> agent;  // from MainModel when unset

  // true: swim, false: walk; nothing when already so.
  void SwitchBetweenSwimming(bool Swim);

  void onStart() override;
  void onTriggerEnter(physics::Collider& other) override;
  void onTriggerStay(physics::Collider& other) override;
  void onTriggerExit(physics::Collider& other) override;

  static void bind(engine::TypeBuilder<CanSwimOrWalk>& t);

 private:
  // Fills the links left unset: the animator, the character, its agent.
  void findLinks();
  void switchTo(bool swim, const std::shared_ptr<media::AnimatorController>& controller, float offset);
};

}  // namespace sniper
