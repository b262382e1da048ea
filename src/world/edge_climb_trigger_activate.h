#pragma once
// EdgeClimbTriggerActivate: arms another trigger. Anything entering its trigger volume enables
// triggerToActivate (a collider disabled in the scene).
#include "platform/engine/registry.h"
#include "platform/physics/collider.h"

namespace sniper {

class EdgeClimbTriggerActivate : public engine::Component {
 public:
  engine::Ref<physics::Collider> triggerToActivate;

  void onTriggerEnter(physics::Collider& other) override;

  static void bind(engine::TypeBuilder<EdgeClimbTriggerActivate>& t) {
  using Self = EdgeClimbTriggerActivate;
    t.field(SNIPER_M(triggerToActivate));
  }
};

}  // namespace sniper
