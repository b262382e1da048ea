// A trigger that arms another one.
#include "world/edge_climb_trigger_activate.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/physics/box_collider.h"

namespace sniper {
namespace {

// Teleports a kinematic climber into one trigger and checks that a second collider, loaded
// disabled, becomes enabled. The climber starts at x 10, far from the ledge's span of -1 to 1, so
// the first check proves that the edge stays off until the contact. Frames have to run after the
// move for the physics step to notice it. The climber carries no tag, since anything entering is
// meant to count.
TEST(EdgeClimbTriggerActivate, AnythingEnteringEnablesTheOtherTrigger) {
  engine::Runtime rt;
  const char* scene = R"(objects:
  - name: Ledge
    components:
      - { type: BoxCollider, isTrigger: true, size: [2, 2, 2] }
      - { type: EdgeClimbTriggerActivate, triggerToActivate: /Edge }
  - name: Edge
    position: [0, 3, 0]
    components: [{ type: BoxCollider, isTrigger: true, enabled: false }]
  - name: Climber
    position: [10, 0, 0]
    components:
      - { type: SphereCollider, radius: 0.5 }
      - { type: Rigidbody, isKinematic: true }
)";
  for (auto& root : engine::SceneLoader(rt).buildFrom(YAML::Load(scene), "edge.yaml")) rt.addRoot(std::move(root));
  rt.runFrames(4);
  physics::BoxCollider& edge = *rt.findByPath("/Edge")->getComponent<physics::BoxCollider>();
  EXPECT_FALSE(edge.enabled());
  rt.findByPath("/Climber")->transform().setPosition({0, 0, 0});
  rt.runFrames(4);
  EXPECT_TRUE(edge.enabled());
}

}  // namespace
}  // namespace sniper
