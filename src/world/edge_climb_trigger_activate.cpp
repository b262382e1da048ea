/*
 * Switches the referenced collider on at each entry and never switches it off again; an unset
 * reference does nothing.
 */
#include "world/edge_climb_trigger_activate.h"

namespace sniper {

void EdgeClimbTriggerActivate::onTriggerEnter(physics::Collider&) {
  if (physics::Collider* trigger = triggerToActivate.get()) trigger->setEnabled(true);
}

SNIPER_REGISTER_COMPONENT(EdgeClimbTriggerActivate)

}  // namespace sniper
