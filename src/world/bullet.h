#pragma once
// Bullet: a straight-flying shot of the scenery. It moves 0.1 units along its own forward axis
// every frame (a fixed step per frame, whatever the frame's length), removes itself 10 seconds
// after it is created, and when it enters a trigger on an object named "Cube" it destroys that
// object and itself.
#include "platform/engine/registry.h"

namespace sniper {

class Bullet : public engine::Component {
 public:
  static constexpr float kStep = 0.1f;
  static constexpr double kLifetime = 10;
  static constexpr const char* kTargetName = "Cube";

  bool shoot = false;  // kept for the scenes; the behaviour does not read it

  void onCreate() override;
  void onUpdate() override;
  void onTriggerEnter(physics::Collider& other) override;

  static void bind(engine::TypeBuilder<Bullet>& t) { using Self = Bullet; t.field(SNIPER_M(shoot)); }
};

}  // namespace sniper
