// Animators: the first state, play, triggers and parameters, controller swaps, copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/media/animator.h"

namespace sniper::media {
namespace {

using engine::GameObject;
using engine::Runtime;
using testing::addScene;

// Writes what an animator tells it to `heard`.
class RecordingObserver : public AnimatorObserver {
 public:
  // Entries stay in call order across all three callbacks, so comparing the whole list also checks
  // the order within a frame.
  std::vector<std::string> heard;
  // Grows by one per update, so progress[1] goes with the second "update" entry and not with
  // heard[1]. Clearing heard leaves this list as it is.
  std::vector<float> progress;
  void onStateEnter(Animator&, std::string_view state) override { heard.push_back("enter " + std::string(state)); }
  void onStateUpdate(Animator&, std::string_view state, float normalizedTime) override {
    heard.push_back("update " + std::string(state));
    progress.push_back(normalizedTime);
  }
  void onIK(Animator& animator, int layer) override {
    heard.push_back("ik " + std::to_string(layer));
    animator.setIKPosition(IKGoal::LeftHand, {1, 2, 3});
    // 1.5 is more than the full weight; the first test reads back 1.0, so the excess has to be cut
    // off.
    animator.setIKPositionWeight(IKGoal::LeftHand, 1.5f);
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Idle is listed first, which makes it the state a new animator enters. Its half second is the
    // divisor in the progress check.
    rt.assets().add(std::make_shared<AnimatorController>(
        "Land", std::vector<AnimatorState>{{"Idle", 0.5}, {"Walk", 1}}));
    rt.assets().add(std::make_shared<AnimatorController>("Swim", std::vector<AnimatorState>{{"Float", 1}}));
    addScene(rt, "objects: [{ name: Char, components: [{ type: Animator, controller: Land }] }]");
    // Has to follow addScene, which creates the animator that the observer is added to.
    animator().addObserver(observer);
  }
  // Looks the component up again on each call and dereferences it unchecked, so /Char must still
  // exist with its Animator.
  Animator& animator() { return *rt.findByPath("/Char")->getComponent<Animator>(); }

  Runtime rt;
  std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
};

TEST_F(AnimatorTest, TheFirstStateIsEnteredOnTheFirstFrameThenUpdatedBeforeTheIKPass) {
  EXPECT_EQ(animator().stateName(), "");
  rt.runFrames(2);
  EXPECT_EQ(animator().stateName(), "Idle");
  // The enter comes once, in frame one; each frame then gives an update followed by the IK pass
  // for layer 0.
  EXPECT_EQ(observer->heard, (std::vector<std::string>{"enter Idle", "update Idle", "ik 0", "update Idle", "ik 0"}));
  ASSERT_EQ(observer->progress.size(), 2u);
  EXPECT_NEAR(observer->progress[1], (2.0 / 60) / 0.5, 1e-5);  // two frames of a half-second state
  EXPECT_EQ(animator().ikTarget(IKGoal::LeftHand).position, engine::Vec3(1, 2, 3));
  EXPECT_EQ(animator().ikTarget(IKGoal::LeftHand).positionWeight, 1.0f);
  EXPECT_EQ(animator().ikTarget(IKGoal::RightHand).positionWeight, 0.0f);
}

// No frame runs after the clear, so "enter Walk" must come from within play itself. The second
// Walk adds no entry, and the unknown Run leaves Walk current and only logs.
TEST_F(AnimatorTest, PlayEntersAListedStateOnceAndRefusesOthers) {
  rt.runFrames(1);
  observer->heard.clear();
  animator().play("Walk");
  animator().play("Walk");  // already current: goes on
  animator().play("Run");
  EXPECT_EQ(animator().stateName(), "Walk");
  EXPECT_EQ(observer->heard, std::vector<std::string>{"enter Walk"});
  EXPECT_TRUE(rt.log().contains("/Char#Animator: no state 'Run'"));
}

TEST_F(AnimatorTest, TriggersStaySetUntilResetAndParametersDefaultToZero) {
  EXPECT_FALSE(animator().triggerSet("Still"));
  EXPECT_EQ(animator().getInteger("AnimState"), 0);
  animator().setTrigger("Still");
  animator().setInteger("AnimState", 1);
  animator().setFloat("Speed", 2.5f);
  animator().setBool("Grounded", true);
  // Three frames pass with the trigger set, which shows that running frames does not use it up.
  rt.runFrames(3);
  EXPECT_TRUE(animator().triggerSet("Still"));
  EXPECT_EQ(animator().getInteger("AnimState"), 1);
  EXPECT_FLOAT_EQ(animator().getFloat("Speed"), 2.5f);
  EXPECT_TRUE(animator().getBool("Grounded"));
  animator().resetTrigger("Still");
  EXPECT_FALSE(animator().triggerSet("Still"));
}

TEST_F(AnimatorTest, SwappingTheControllerStartsOverInTheNewFirstState) {
  rt.runFrames(1);
  animator().play("Walk");
  animator().setInteger("AnimState", 1);
  animator().setTrigger("Still");
  animator().setController(rt.assets().get<AnimatorController>("Swim"));
  // Checked before another frame runs: the swap itself drops parameters and triggers, while the
  // new first state is entered on the next frame.
  EXPECT_EQ(animator().getInteger("AnimState"), 0);
  EXPECT_FALSE(animator().triggerSet("Still"));
  rt.runFrames(1);
  EXPECT_EQ(animator().stateName(), "Float");
  EXPECT_EQ(animator().controller()->name(), "Swim");
  // The frame ends with "enter Float", "update Float", "ik 0", so the enter is third from the end.
  EXPECT_EQ(observer->heard[observer->heard.size() - 3], "enter Float");
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndAGoneObserverIsSkipped) {
  animator().setEnabled(false);
  rt.runFrames(3);
  EXPECT_TRUE(observer->heard.empty());
  // Gives up the fixture's reference while the animator is disabled, so the next frame runs with
  // the observer gone.
  observer.reset();
  animator().setEnabled(true);
  rt.runFrames(1);  // nobody left to tell; nothing breaks
  EXPECT_EQ(animator().stateName(), "Idle");
}

TEST_F(AnimatorTest, ACopiedAnimatorStartsOverWithoutObservers) {
  rt.runFrames(1);
  animator().setInteger("AnimState", 1);
  GameObject& copy = rt.instantiate(*rt.findByPath("/Char"));
  Animator& copied = *copy.getComponent<Animator>();
  EXPECT_EQ(copied.getInteger("AnimState"), 0);
  EXPECT_EQ(copied.controller()->name(), "Land");
  // Leaves only what the next frame sends. Had the copy kept the observer, its own "enter Idle"
  // would show up here.
  observer->heard.clear();
  rt.runFrames(1);
  EXPECT_EQ(copied.stateName(), "Idle");
  EXPECT_EQ(observer->heard, (std::vector<std::string>{"update Idle", "ik 0"}));  // the original's only
}

}  // namespace
}  // namespace sniper::media
