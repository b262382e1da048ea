#pragma once
// MyPatrollingAIScript: a walker that stands idleDuration seconds, then walks moveDuration
// seconds along its own forward axis on a new heading, and again. Bumping into anything but
// terrain (an object named "...Terrain..." on layer 0) sends it off on a new heading at once.
// The animation parameter "AnimState" is 0 standing, 1 walking. Without an animator it does
// nothing; without a character controller or physics body it turns and animates in place.
#include "platform/engine/registry.h"
#include "platform/media/animator.h"

namespace sniper {

class MyPatrollingAIScript : public engine::Component {
 public:
  static constexpr const char* kAnimState = "AnimState";
  static constexpr const char* kTerrainName = "Terrain";
  static constexpr int kTerrainLayer = 0;
  static constexpr int kFirstHeading = 45;  // headings are whole degrees from here...
  static constexpr int kLastHeading = 134;  // ...to here, both included

  float speed = 4;                          // units a second while walking
  int state = 0;                            // 0 standing, 1 walking
  engine::Ref<media::Animator> anim;        // from mainModel's non-player character when unset
  engine::Ref<engine::GameObject> mainModel;  // the walker's model; own object when unset
  float idleDuration = 2;
  float moveDuration = 3;
  float wait = 0;                           // seconds in the current state
  bool freeze = false;                      // hold the walker still, standing

  // Sets off on a new random heading.
  void RandomTurning();

  void onStart() override;
  void onUpdate() override;
  void onCollisionEnter(const physics::Collision& collision) override;

  static void bind(engine::TypeBuilder<MyPatrollingAIScript>& t);

 private:
  void stand();
  void walk(float distance);
};

}  // namespace sniper
