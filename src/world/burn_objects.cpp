/*
 * Spawns fire on a burnable collider and clears its trigger flag as the mark that it has burned.
 */
#include "world/burn_objects.h"

#include "platform/engine/runtime.h"
#include "platform/physics/collider.h"

namespace sniper {

void burnObjects::onTriggerEnter(physics::Collider& other) {
  if (!other.gameObject().compareTag(kBurnableTag)) return;
  engine::GameObject* original = fire.get();
  // Checked after the tag, so a missing template is logged only for burnable objects.
  if (!original) {
    runtime().log().error(gameObject().path() + ": burnObjects has no fire template");
    return;
  }
  runtime().instantiate(*original, other.gameObject().transform().position(), original->transform().rotation());
  other.isTrigger = false;
}

SNIPER_REGISTER_COMPONENT(burnObjects)

}  // namespace sniper
