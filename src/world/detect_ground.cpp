#include "world/detect_ground.h"

#include "platform/engine/runtime.h"
#include "platform/physics/physics_world.h"

namespace sniper::world {

engine::Vec3 groundBelow(engine::Runtime& rt, engine::Vec3 position) {
  constexpr uint32_t kDefaultLayers = physics::PhysicsWorld::kAllLayers & ~(1u << kIgnoreRaycastLayer);
  // Triggers are volumes, not ground: a wake-up zone below must not hold an enemy up in the air.
  const auto hit = rt.service<physics::PhysicsWorld>().raycast(position, -engine::kUp, kGroundProbeLength, kDefaultLayers,
                                                               physics::TriggerQuery::Ignore);
  return hit ? hit->point : position;
}

}  // namespace sniper::world
