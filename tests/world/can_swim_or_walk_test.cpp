// The swimmer: water volumes switch it between walking and swimming, and its first stay
// contact decides how it starts.
#include "world/can_swim_or_walk.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/physics/capsule_collider.h"

namespace sniper {
namespace {

// Places a deer in or out of a water volume, moves it, and reads the mode from three places: the
// component's flag, the animator's controller and the navigation agent's base offset. The
// rigidbody and agent sit on the parent, while the animator, collider and CanSwimOrWalk sit on the
// Body child, so the tests also cover the link between the two objects.
class SwimmerTest : public ::testing::Test {
 protected:
  // The character stands at `x`; water fills x from 10 to 20, a bush (another trigger) at -10.
  void load(float x, bool swimming = false) {
    // The scene refers to both controllers by name, so they are registered before it is built.
    for (const char* name : {"Swim", "Land"}) rt_.assets().add(std::make_shared<media::AnimatorController>(name));
    const std::string scene = R"(objects:
  - name: Water
    tag: Water
    position: [15, 0, 0]
    components: [{ type: BoxCollider, isTrigger: true, size: [10, 4, 10] }]
  - name: Bush
    position: [-10, 0, 0]
    components: [{ type: BoxCollider, isTrigger: true, size: [4, 4, 4] }]
  - name: Deer
    position: [)" + std::to_string(x) + R"(, 0, 0]
    components:
      - { type: NavigationAgent, baseOffset: 1 }
      - { type: Rigidbody, isKinematic: true }
    children:
      - name: Body
        components:
          - { type: Animator, controller: Land }
          - { type: CapsuleCollider, radius: 0.4 }
          - type: CanSwimOrWalk
            swimmingController: Swim
            landController: Land
            SwimmingNavOffSet: -0.5
            isSwimming: )" + (swimming ? "true" : "false") + R"(
)";
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "swim.yaml")) rt_.addRoot(std::move(root));
    rt_.step();
  }

  CanSwimOrWalk& swimmer() { return *rt_.findByPath("/Deer/Body")->getComponent<CanSwimOrWalk>(); }
  std::string controller() { return rt_.findByPath("/Deer/Body")->getComponent<media::Animator>()->controller()->name(); }
  float offset() { return rt_.findByPath("/Deer")->getComponent<kits::NavigationAgent>()->baseOffset(); }
  // Moves the parent and lets Body, with its collider, follow. The six frames give the enter or
  // exit contact time to arrive before the test reads the result.
  void moveTo(float x) {
    rt_.findByPath("/Deer")->transform().setPosition({x, 0, 0});
    rt_.runFrames(6);
  }

  engine::Runtime rt_;
};

TEST_F(SwimmerTest, FindsItsCharacterAndAgentOnTheFirstFrame) {
  // At x 0 the deer is clear of both the water, from 10, and the bush, from -12 to -8. No stay
  // contact happens, which is why checkOnStart is still true below.
  load(0);
  EXPECT_EQ(swimmer().MainModel.get(), rt_.findByPath("/Deer"));
  EXPECT_EQ(swimmer().agent.get(), rt_.findByPath("/Deer")->getComponent<kits::NavigationAgent>());
  EXPECT_EQ(swimmer().anim.get(), rt_.findByPath("/Deer/Body")->getComponent<media::Animator>());
  EXPECT_TRUE(swimmer().checkOnStart);
}

TEST_F(SwimmerTest, WadingInSwimsAndWalkingOutWalks) {
  load(0);
  // Two units past the water's edge, so the capsule of radius 0.4 is fully inside.
  moveTo(12);
  EXPECT_TRUE(swimmer().isSwimming);
  EXPECT_EQ(controller(), "Swim");
  EXPECT_FLOAT_EQ(offset(), -0.5f);
  EXPECT_TRUE(rt_.findByPath("/Deer/Body")->getComponent<physics::CapsuleCollider>()->enabled());
  moveTo(0);
  EXPECT_FALSE(swimmer().isSwimming);
  EXPECT_EQ(controller(), "Land");
  // The scene gave the agent a base offset of 1 and the swimmer only a swimming offset, so leaving
  // the water has to bring the earlier value back.
  EXPECT_FLOAT_EQ(offset(), 1);
}

TEST_F(SwimmerTest, ACharacterPlacedInWaterSwimsFromItsFirstContact) {
  // The middle of the water, so the deer starts in contact without having walked in.
  load(15);
  rt_.runFrames(3);
  EXPECT_TRUE(swimmer().isSwimming);
  EXPECT_EQ(controller(), "Swim");
  EXPECT_FLOAT_EQ(offset(), -0.5f);
  EXPECT_FALSE(swimmer().checkOnStart);  // its first stay has been used up
}

TEST_F(SwimmerTest, TheFirstStayInAnyOtherVolumeStartsItOnLand) {
  // Loading it as swimming makes the result meaningful: with the default of false the flag would
  // read the same even if the first stay did nothing.
  load(-10, true);  // the designer left it swimming, but it starts in a bush
  rt_.runFrames(3);
  EXPECT_FALSE(swimmer().isSwimming);
  EXPECT_EQ(controller(), "Land");
  EXPECT_FALSE(swimmer().checkOnStart);
}

TEST_F(SwimmerTest, ASwitchToTheModeItIsInChangesNothing) {
  load(0);
  // An empty controller serves as a marker. The deer is already on land, so if the call below did
  // its work again it would put the Land controller back and the next check would see it.
  rt_.findByPath("/Deer/Body")->getComponent<media::Animator>()->setController(nullptr);
  swimmer().SwitchBetweenSwimming(false);
  EXPECT_EQ(rt_.findByPath("/Deer/Body")->getComponent<media::Animator>()->controller(), nullptr);
  EXPECT_FLOAT_EQ(offset(), 1);
}

}  // namespace
}  // namespace sniper
