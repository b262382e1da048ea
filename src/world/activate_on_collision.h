#pragma once
// ActivateOnCollision: a sphere trigger volume that wakes scenery when the player comes near.
// The player's entry wakes the first x of `Objects`, x picked at random from 1 to one less
// than the list's size (1 for a one-entry list; the last entry of a longer list never wakes);
// the player's exit puts every one of them to sleep. Anything else that stays in the volume is
// made to pass through it. In mission dontWorkInLevel the volume can be switched off
// (stopCollision). An empty `Objects` list is a designer mistake: logged, and nothing wakes.
#include <vector>

#include "platform/engine/registry.h"

namespace sniper {

class ActivateOnCollision : public engine::Component {
 public:
  static constexpr const char* kPlayerTag = "Player";

  std::vector<engine::Ref<engine::GameObject>> Objects;  // the objects to wake
  float activeDistance = 45;  // radius given to the sphere volume on the first frame
  bool stopCollision = false;
  int dontWorkInLevel = 0;
  int x = 0;  // how many objects the last entry woke

  void onStart() override;
  void onTriggerEnter(physics::Collider& other) override;
  void onTriggerStay(physics::Collider& other) override;
  void onTriggerExit(physics::Collider& other) override;

  static void bind(engine::TypeBuilder<ActivateOnCollision>& t);

 private:
  void logEmptyList() const;
};

}  // namespace sniper
