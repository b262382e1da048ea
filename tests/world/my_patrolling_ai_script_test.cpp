// The walker: its stand-and-walk rhythm, its headings, freezing, and the collisions that turn it.
#include "world/my_patrolling_ai_script.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <set>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace sniper {
namespace {

using engine::GameObject;

// Timings hold to within a few frames: the wait counts in frame steps of float seconds.
constexpr double kFrames = 0.05;

// Each test gets its own Runtime, so nothing carries over between tests. load() has to come first:
// the accessors below look objects up by path and dereference the result at once.
class WalkerTest : public ::testing::Test {
 protected:
  // TEST_F uses the default constructor, so every test in this file runs with seed 0.
  explicit WalkerTest(uint64_t seed = 0) : rt_({.seed = seed}) {}

  // Spliced into a YAML flow map straight after the type, which is why it starts with a comma.
  static constexpr const char* kModel = ", mainModel: /Walker/Model";

  // walkerFields replaces the default instead of adding to it, so a test that wants the model and
  // more fields concatenates kModel itself. extra holds further root objects, indented to match
  // the Walker entry.
  void load(const std::string& walkerFields = kModel, const std::string& extra = "") {
    rt_.assets().add(std::make_shared<media::AnimatorController>("Walker"));
    const std::string scene = R"(objects:
  - name: Walker
    position: [0, 1, 0]
    components:
      - { type: MyPatrollingAIScript)" + walkerFields + R"( }
      - { type: Rigidbody, isKinematic: true }
    children:
      - name: Model
        components:
          - { type: NonPlayerCharacter }
          - { type: Animator, controller: Walker }
)" + extra;
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "walker.yaml")) rt_.addRoot(std::move(root));
    // One frame has already run when a test body starts, which kFrames absorbs in the timing
    // checks.
    rt_.step();
  }

  MyPatrollingAIScript& walker() { return *rt_.findByPath("/Walker")->getComponent<MyPatrollingAIScript>(); }
  int animState() { return rt_.findByPath("/Walker/Model")->getComponent<media::Animator>()->getInteger("AnimState"); }
  engine::Vec3 position() { return rt_.findByPath("/Walker")->transform().position(); }
  float heading() { return rt_.findByPath("/Walker")->transform().eulerAngles().y; }
  // Frames until the walker's state is `state`; the scaled seconds it took.
  double secondsUntilState(int state) {
    const double start = rt_.time().time();
    // Returns 0 without stepping when the state already holds. The guard ends the loop after
    // 100000 frames, so a walker that never changes fails the time check instead of hanging the
    // test.
    for (int guard = 0; guard < 100000 && walker().state != state; ++guard) rt_.step();
    return rt_.time().time() - start;
  }
  // Calls the collision handler directly, so the other object needs no collider and no physics
  // step takes part.
  void bump(const char* name, int layer) {
    GameObject& other = rt_.createObject(name);
    other.setLayer(layer);
    walker().onCollisionEnter(physics::Collision{.gameObject = &other});
  }

  engine::Runtime rt_;
};

TEST_F(WalkerTest, TakesItsAnimatorFromTheModelsCharacterAndStandsFirst) {
  load();
  EXPECT_EQ(walker().anim.get(), rt_.findByPath("/Walker/Model")->getComponent<media::Animator>());
  EXPECT_EQ(walker().state, 0);
}

TEST_F(WalkerTest, StandsTwoSecondsWalksThreeAndStandsAgain) {
  load();
  EXPECT_NEAR(secondsUntilState(1), 2, kFrames);
  EXPECT_EQ(animState(), 1);
  const engine::Vec3 from = position();
  // Read once the walk has begun, when its heading is already set. A dot product above 0.999 then
  // allows the path to stray by about 2.6 degrees at most.
  const engine::Vec3 along = rt_.findByPath("/Walker")->transform().forward();
  EXPECT_NEAR(secondsUntilState(0), 3, kFrames);
  EXPECT_EQ(animState(), 0);
  const engine::Vec3 walked = position() - from;
  EXPECT_NEAR(glm::length(walked), 12, 0.1);  // 4 units a second for 3 seconds
  EXPECT_GT(glm::dot(glm::normalize(walked), along), 0.999f);
  EXPECT_NEAR(secondsUntilState(1), 2, kFrames);
}

TEST_F(WalkerTest, HeadingsAreWholeDegreesFromFortyFiveToOneThirtyFourKeepingTheTilt) {
  load();
  rt_.findByPath("/Walker")->transform().setEulerAngles({10, 0, 0});
  std::set<int> seen;
  // If the 90 headings are equally likely, a given end value stays unseen in 1000 draws with a
  // chance of about 1 in 70000, and the fixed seed makes the outcome repeatable.
  for (int i = 0; i < 1000; ++i) {
    walker().RandomTurning();
    const engine::Vec3 angles = rt_.findByPath("/Walker")->transform().eulerAngles();
    EXPECT_NEAR(angles.x, 10, 1e-2);
    EXPECT_NEAR(angles.y, std::round(angles.y), 1e-2);
    // Rounded before the cast, because an angle read back as 44.999 would otherwise be cut to 44.
    seen.insert(static_cast<int>(std::round(angles.y)));
  }
  EXPECT_EQ(*seen.begin(), 45);
  EXPECT_EQ(*seen.rbegin(), 134);
}

TEST_F(WalkerTest, AFrozenWalkerStandsAndOnceReleasedWaitsItsIdleTimeAgain) {
  load();
  secondsUntilState(1);
  rt_.runFrames(30);
  walker().freeze = true;
  // Taken before the next frame, so the exact comparison below allows not even one more frame of
  // walking.
  const engine::Vec3 held = position();
  rt_.runFrames(300);
  EXPECT_EQ(walker().state, 0);
  EXPECT_EQ(animState(), 0);
  // The wait is held at zero while frozen; time gathered during those 300 frames would shorten the
  // two seconds checked after the release.
  EXPECT_FLOAT_EQ(walker().wait, 0);
  EXPECT_EQ(position(), held);
  walker().freeze = false;
  EXPECT_NEAR(secondsUntilState(1), 2, kFrames);
}

TEST_F(WalkerTest, EachBumpGivesANewHeadingAndRestartsTheWalk) {
  load();
  secondsUntilState(1);
  rt_.runFrames(60);
  bump("Wall", 0);
  EXPECT_EQ(walker().state, 1);
  EXPECT_FLOAT_EQ(walker().wait, 0);
  // About 1 s of walking precedes the first bump and 1.5 s the second. Without any restart only
  // 0.5 s would remain, and without the second restart 1.5 s, not the full 3.
  rt_.runFrames(90);
  bump("Rock", 3);
  EXPECT_FLOAT_EQ(walker().wait, 0);
  EXPECT_NEAR(secondsUntilState(0), 3, kFrames);  // a full walk from the second bump
}

TEST_F(WalkerTest, TerrainOnTheGroundLayerDoesNotTurnIt) {
  load();
  rt_.runFrames(30);
  const float before = walker().wait;
  // The name merely contains "Terrain", so the match is not on the whole name. Layer 0 alone is
  // not enough either, since a "Wall" on that layer does turn the walker.
  bump("Desert Terrain 2", 0);
  EXPECT_EQ(walker().state, 0);
  EXPECT_FLOAT_EQ(walker().wait, before);
  bump("Terrain", 4);  // terrain on another layer counts as an obstacle
  EXPECT_EQ(walker().state, 1);
}

TEST_F(WalkerTest, WalkingIntoAWallTurnsItThroughThePhysics) {
  // No idle time starts the walk at once, and a walk of 100 s keeps the timer from choosing a new
  // heading during the test.
  load(std::string(kModel) + ", idleDuration: 0, moveDuration: 100, speed: 5", R"(  - name: Wall
    position: [0, 1, 0]
    components: [{ type: BoxCollider, size: [60, 4, 1] }]
)");
  // Walk straight along +z into the wall: the body is dynamic for the contact.
  GameObject& w = *rt_.findByPath("/Walker");
  w.getComponent<physics::Rigidbody>()->isKinematic = false;
  // There is no ground in this scene, so with gravity the walker would drop below the wall before
  // reaching it.
  w.getComponent<physics::Rigidbody>()->useGravity = false;
  w.addComponent<physics::SphereCollider>().radius = 0.4f;
  // The wall's near face is at z = -0.5 and the sphere's radius is 0.4, which leaves 4.1 units to
  // cover: about 0.82 s at speed 5, well inside the 120 frames allowed below.
  w.transform().setPosition({0, 1, -5});
  rt_.step();  // the first walk starts at once
  // Overrides the random heading of the first walk. Zero lies outside the 45 to 134 range, so a
  // turn cannot pick it again.
  w.transform().setEulerAngles({0, 0, 0});
  const float straight = heading();
  for (int i = 0; i < 120 && heading() == straight; ++i) rt_.step();
  EXPECT_NE(heading(), straight);
  EXPECT_GE(heading(), 45);
}

TEST_F(WalkerTest, WithoutAnAnimatorItDoesNothing) {
  // The statue has no character or animator below it, so the walker finds nothing to drive.
  load(", mainModel: /Statue", "  - { name: Statue }\n");
  EXPECT_FALSE(walker().anim);
  // Five seconds, well past the two after which a walker with an animator sets off.
  rt_.runFrames(300);
  bump("Wall", 0);
  EXPECT_EQ(walker().state, 0);
  EXPECT_EQ(position(), (engine::Vec3{0, 1, 0}));
}

}  // namespace
}  // namespace sniper
