// Fire catches on burnable things once, at their position.
#include "world/burn_objects.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/physics/box_collider.h"

namespace sniper {
namespace {

// Moves a kinematic fire volume over one object at a time and counts the flame copies that appear
// among the scene's roots. Hay carries the CanBurn tag and Stone does not; they sit on opposite
// sides, so a test picks its subject by the sign of x. Call load before the other helpers, which
// look objects up by path.
class FireTest : public ::testing::Test {
 protected:
  // The path is pasted into the YAML as it stands, so "~", the YAML null, leaves the component
  // without a template.
  void load(const std::string& fire = "/Templates/Flames") {
    const std::string scene = R"(objects:
  - name: Templates
    active: false
    children:
      - { name: Flames, rotation: [0, 45, 0] }
  - name: Fire
    components:
      - { type: BoxCollider, isTrigger: true, size: [4, 4, 4] }
      - { type: Rigidbody, isKinematic: true }
      - { type: burnObjects, fire: )" + fire + R"( }
  - name: Hay
    tag: CanBurn
    position: [20, 0, 0]
    components: [{ type: BoxCollider, isTrigger: true }]
  - name: Stone
    position: [-20, 0, 0]
    components: [{ type: BoxCollider, isTrigger: true }]
)";
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "fire.yaml")) rt_.addRoot(std::move(root));
    rt_.step();
  }
  void moveFireTo(float x) {
    // The fire box is 4 wide: at x 19 it spans 17 to 21 and so covers the hay's centre at 20. The
    // frames that follow let the physics step report the contact.
    rt_.findByPath("/Fire")->transform().setPosition({x, 0, 0});
    rt_.runFrames(4);
  }
  // Counts roots only. The template is a child of Templates, so it never adds to the number; a lit
  // copy does, because it is a root of the same name.
  size_t flames() {
    size_t n = 0;
    for (const auto& root : rt_.roots()) n += root->name() == "Flames";
    return n;
  }

  engine::Runtime rt_;
};

TEST_F(FireTest, ABurnableThingCatchesFireOnceAndTurnsSolid) {
  load();
  moveFireTo(19);
  ASSERT_EQ(flames(), 1u);
  const engine::GameObject* flame = rt_.findByPath("/Flames");
  EXPECT_NEAR(engine::distance(flame->transform().position(), {20, 0, 0}), 0, 1e-4);
  // The 45 degrees are the template's own yaw, so the copy takes its position from the hay but its
  // rotation from the template.
  EXPECT_NEAR(flame->transform().eulerAngles().y, 45, 1e-3);
  // The hay was loaded as a trigger; catching fire cleared the flag.
  EXPECT_FALSE(rt_.findByPath("/Hay")->getComponent<physics::BoxCollider>()->isTrigger);
  rt_.runFrames(60);  // burning on: staying in the fire lights nothing more
  EXPECT_EQ(flames(), 1u);
}

TEST_F(FireTest, OtherThingsDoNotBurn) {
  load();
  // Spans -21 to -17, the mirror of the hay case, so a missing tag is the only difference that
  // matters.
  moveFireTo(-19);
  EXPECT_EQ(flames(), 0u);
  EXPECT_TRUE(rt_.findByPath("/Stone")->getComponent<physics::BoxCollider>()->isTrigger);
}

TEST_F(FireTest, WithoutAFireTemplateTheMistakeIsLogged) {
  load("~");
  moveFireTo(19);
  EXPECT_EQ(flames(), 0u);
  EXPECT_TRUE(rt_.log().contains("/Fire: burnObjects has no fire template"));
}

}  // namespace
}  // namespace sniper
