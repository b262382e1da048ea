/*
 * Turns the player's crossings of a sphere trigger into activating and deactivating a list of
 * objects. The first frame either disables the sphere for the excluded mission or gives it its
 * radius; after that the trigger callbacks do the work, sorting colliders by the player tag. Entry
 * records in x how many objects it woke, but exit does not rely on it.
 */
#include "world/activate_on_collision.h"

#include "platform/engine/runtime.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "world/mission_events.h"

namespace sniper {

namespace {

bool isPlayer(const physics::Collider& c) { return c.gameObject().compareTag(ActivateOnCollision::kPlayerTag); }

}  // namespace

void ActivateOnCollision::onStart() {
  if (Objects.empty()) logEmptyList();
  auto* sphere = getComponent<physics::SphereCollider>();
  if (!sphere) {
    runtime().log().error(gameObject().path() + ": ActivateOnCollision has no SphereCollider");
    return;
  }
  const std::shared_ptr<MissionEvents>& mission = MissionEvents::ins(runtime());
  // Without a mission controller the exclusion cannot apply, and the volume stays in use.
  if (stopCollision && mission && mission->missionNumber() == dontWorkInLevel) {
    sphere->setEnabled(false);
  } else {
    sphere->radius = activeDistance;
  }
}

void ActivateOnCollision::logEmptyList() const {
  runtime().log().error(gameObject().path() + ": ActivateOnCollision has no Objects to wake");
}

void ActivateOnCollision::onTriggerEnter(physics::Collider& other) {
  if (!isPlayer(other)) return;
  if (Objects.empty()) {
    logEmptyList();
    return;
  }
  const int size = static_cast<int>(Objects.size());
  // The upper bound is exclusive, so a single entry needs its own case: range(1, 1) would have
  // nothing to pick. Four entries give 1, 2 or 3.
  x = size == 1 ? 1 : runtime().random().range(1, size);
  for (int i = 0; i < x; ++i)
    if (engine::GameObject* o = Objects[static_cast<size_t>(i)].get()) o->setActive(true);
}

void ActivateOnCollision::onTriggerExit(physics::Collider& other) {
  if (!isPlayer(other)) return;
  // Goes over the whole list, not just the first x, so objects switched on by other means are put
  // to sleep too.
  for (const auto& entry : Objects)
    if (engine::GameObject* o = entry.get(); o && o->activeSelf()) o->setActive(false);
}

void ActivateOnCollision::onTriggerStay(physics::Collider& other) {
  if (isPlayer(other)) return;
  if (auto* sphere = getComponent<physics::SphereCollider>())
    runtime().service<physics::PhysicsWorld>().ignoreCollision(*sphere, other);
}

void ActivateOnCollision::bind(engine::TypeBuilder<ActivateOnCollision>& t) {
  using Self = ActivateOnCollision;
  t.field(SNIPER_M(Objects))
      .field(SNIPER_M(activeDistance))
      .field(SNIPER_M(stopCollision))
      .field(SNIPER_M(dontWorkInLevel))
      .state(SNIPER_M(x));
}

SNIPER_REGISTER_COMPONENT(ActivateOnCollision)

}  // namespace sniper
