// Hands held on their points by the animator's inverse-kinematics pass.
#include "world/ik_script.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"

namespace sniper {
namespace {

// Steps a guard whose animator runs an inverse-kinematics pass, then compares the hand targets
// stored in the animator with the points on the gun. Both points are children of the turned gun,
// so matching them needs world positions and rotations, not local ones. The targets are filled
// during a step, so a test that moves something must step again before reading them.
class HandsTest : public ::testing::Test {
 protected:
  // The path is pasted into the YAML, so "~" stands for no point at all, while the right hand's
  // weight of 1 stays set.
  void load(const std::string& rightHand = "/Guard/Gun/Grip") {
    // Registered before the scene is built, because the Animator entry refers to it by name.
    rt_.assets().add(std::make_shared<media::AnimatorController>("Guard"));
    const std::string scene = R"(objects:
  - name: Guard
    components:
      - { type: Animator, controller: Guard }
      - { type: IKScript, LHandPos1: /Guard/Gun/Barrel, LHandWeight: 0.8, RHandPos1: )" + rightHand + R"(, RHandWeight: 1 }
    children:
      - name: Gun
        position: [0.3, 1.2, 0.4]
        rotation: [0, 30, 0]
        children:
          - { name: Barrel, position: [0, 0, 0.5] }
          - { name: Grip, position: [0, -0.1, 0] }
)";
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "hands.yaml")) rt_.addRoot(std::move(root));
    rt_.step();
  }
  media::Animator& animator() { return *rt_.findByPath("/Guard")->getComponent<media::Animator>(); }
  engine::Transform& point(const char* path) { return rt_.findByPath(path)->transform(); }

  engine::Runtime rt_;
};

TEST_F(HandsTest, EachPassPutsBothHandsOnTheirPointsWithTheirWeights) {
  load();
  const media::IKTarget& left = animator().ikTarget(media::IKGoal::LeftHand);
  const media::IKTarget& right = animator().ikTarget(media::IKGoal::RightHand);
  EXPECT_NEAR(engine::distance(left.position, point("/Guard/Gun/Barrel").position()), 0, 1e-5);
  EXPECT_FLOAT_EQ(left.positionWeight, 0.8f);
  EXPECT_FLOAT_EQ(left.rotationWeight, 0.8f);
  // The dot product of two unit quaternions is 1 when they are equal, so one number compares the
  // whole rotation.
  EXPECT_NEAR(glm::dot(left.rotation, point("/Guard/Gun/Barrel").rotation()), 1, 1e-5);
  EXPECT_NEAR(engine::distance(right.position, point("/Guard/Gun/Grip").position()), 0, 1e-5);
  EXPECT_FLOAT_EQ(right.positionWeight, 1);
}

TEST_F(HandsTest, TheHandsFollowTheGunAsItMoves) {
  load();
  // Moving the gun carries the grip with it, so a target left over from the first pass would now
  // be several units away.
  point("/Guard/Gun").setPosition({5, 1, 5});
  rt_.step();
  EXPECT_NEAR(engine::distance(animator().ikTarget(media::IKGoal::RightHand).position, point("/Guard/Gun/Grip").position()), 0,
              1e-5);
}

TEST_F(HandsTest, AHandWithoutAPointIsLeftToTheAnimation) {
  load("~");
  // A position weight of 0 means no pull on the hand, even though the scene asks for 1. The left
  // hand keeps its 0.8, so one missing point does not stop the other hand.
  EXPECT_FLOAT_EQ(animator().ikTarget(media::IKGoal::RightHand).positionWeight, 0);
  EXPECT_FLOAT_EQ(animator().ikTarget(media::IKGoal::LeftHand).positionWeight, 0.8f);
}

}  // namespace
}  // namespace sniper
