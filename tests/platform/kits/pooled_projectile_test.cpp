// The pooled projectile: its own flight and collision test, the damage it deals, what it
// tells the camera riding it, and its return to the pool.
#include "platform/kits/pooled_projectile.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <string>
#include <vector>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/kits/breakable_prop.h"
#include "platform/kits/character_damage.h"

namespace sniper::kits {
namespace {

using engine::GameObject;

// A camera stand-in that writes down what the projectile tells it.
class RiderProbe : public engine::Component, public BulletCamera {
 public:
  // What strikeEnding() returns. With a value the strike ends the ride and strikeEnded() follows;
  // when empty, the strike deals its damage and strikeEnded() is not called.
  std::optional<bool> answer = true;
  std::vector<std::string> heard;
  // Stays at -1 until a strike on an object with CharacterDamage is asked about, so a missing
  // question can't pass for a real reading.
  float hitPointsWhenAsked = -1;

  std::optional<bool> strikeEnding(PooledProjectile&, const physics::RaycastHit& hit) override {
    heard.push_back("ending " + hit.gameObject->name());
    // Read inside the call, so the value shows whether the damage was dealt before or after the
    // question.
    if (auto* c = hit.gameObject->getComponent<CharacterDamage>()) hitPointsWhenAsked = c->hitPoints();
    return answer;
  }
  void strikeEnded(PooledProjectile&, GameObject& struck, bool withEnemy) override {
    heard.push_back("ended " + struck.name() + (withEnemy ? " enemy" : " miss"));
  }
  void projectileLeaving(PooledProjectile&) override { heard.push_back("leaving"); }
  bool fliesThrough(const PooledProjectile&, const physics::RaycastHit& hit) const override {
    return hit.gameObject->name() == passedThrough;
  }
  std::string passedThrough;  // the object the projectile flies through
};

class ProjectileTest : public ::testing::Test {
 protected:
  // Spliced into the component's braces in the scene text, so a test can append more fields after
  // a comma.
  static constexpr const char* kFields = "baseDamage: 25, speed: 60, gunBullet: true";

  // Puts the shot at the origin, the shooter 2 units ahead on the same line and the guard at 30,
  // with the barrel off to the side at x = 3. The shooter stands in the way of a shot fired from
  // the origin, so tests that don't name a shooter start it at z = 3.
  void load(const std::string& projectileFields = kFields) {
    const std::string scene = R"(objects:
  - name: Shot
    components:
      - { type: PooledProjectile, )" + projectileFields + R"( }
  - name: Guard
    layer: 13
    position: [0, 0, 30]
    components:
      - { type: CharacterDamage, hitPoints: 100 }
      - { type: BoxCollider, size: [1, 2, 1] }
  - name: Barrel
    position: [3, 0, 10]
    components:
      - { type: BreakableProp, hitPoints: 10 }
      - { type: BoxCollider }
  - name: Shooter
    layer: 13
    position: [0, 0, 2]
    components:
      - { type: PlayerController }
      - { type: BoxCollider }
)";
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "shot.yaml")) rt_.addRoot(std::move(root));
    rider_ = &rt_.createObject("Camera").addComponent<RiderProbe>();
    // Set before the first frame, so the rider hears everything from the start.
    projectile().setBulletCamera(*rider_);
    rt_.step();
  }
  PooledProjectile& projectile() { return *rt_.findByPath("/Shot")->getComponent<PooledProjectile>(); }
  float guardHitPoints() { return rt_.findByPath("/Guard")->getComponent<CharacterDamage>()->hitPoints(); }
  // A still shot set down before the barrel, then moved past it between two frames, as the
  // bullet camera steers it; the camera lets it fly through `passedThrough`.
  void steerThroughTheBarrel(const std::string& passedThrough = "") {
    // Speed 0 leaves the test's own setPosition() calls as the sole movement, so a hit must come
    // from testing the way between two frames.
    load("baseDamage: 25, speed: 0, gunBullet: true");
    rider_->passedThrough = passedThrough;
    rt_.findByPath("/Shot")->transform().setPosition({3, 0, 3});
    projectile().initialise();
    // This frame runs with the shot at z = 3, which gives the next one a place to measure from.
    // The barrel at z = 10 then lies between 3 and 20, though the shot is never set down inside
    // it.
    rt_.step();
    rt_.findByPath("/Shot")->transform().setPosition({3, 0, 20});
    rt_.step();
  }

  engine::Runtime rt_;
  RiderProbe* rider_ = nullptr;
};

TEST_F(ProjectileTest, WaitsForItsStartThenFliesAtItsSpeed) {
  load();
  // Without initialise() the frames pass and the projectile stays put, despite its speed.
  rt_.runFrames(5);
  EXPECT_EQ(rt_.findByPath("/Shot")->transform().position(), (engine::Vec3{0, 0, 0}));
  rt_.findByPath("/Shot")->transform().setPosition({0, 0, 3});  // past its own shooter
  projectile().initialise();
  rt_.runFrames(6);
  // 60 units a second is 1 a frame, so 6 frames take it from 3 to 9.
  EXPECT_NEAR(rt_.findByPath("/Shot")->transform().position().z, 9, 1e-4);
}

TEST_F(ProjectileTest, StrikesWhatItMeetsOnceAndReturnsToThePool) {
  load(std::string(kFields) + ", extraDamage: 15");
  rt_.findByPath("/Shot")->transform().setPosition({0, 0, 3});
  projectile().initialise();
  // The guard's front face is at z = 29.5, about 27 frames away. The frames left over would show a
  // second strike, if there were one, as more damage or more calls.
  rt_.runFrames(60);
  EXPECT_FLOAT_EQ(guardHitPoints(), 60);  // base 25 plus extra 15
  EXPECT_FALSE(rt_.findByPath("/Shot")->activeSelf());
  EXPECT_FALSE(projectile().flying());
  // The order matters to the camera: it is asked while the target is unhurt, told of the end, and
  // told last that the projectile is going.
  EXPECT_EQ(rider_->heard, (std::vector<std::string>{"ending Guard", "ended Guard enemy", "leaving"}));
  EXPECT_FLOAT_EQ(rider_->hitPointsWhenAsked, 100);  // asked before the damage
}

TEST_F(ProjectileTest, TheShootersOwnCollidersArePassedThrough) {
  load();
  // Starts at the origin, behind the shooter, so without this link the shooter's collider would be
  // met first. 75 is the guard's 100 less the base 25.
  projectile().setPlayer(rt_.findByPath("/Shooter")->getComponent<PlayerController>());
  projectile().initialise();
  rt_.runFrames(60);
  EXPECT_FLOAT_EQ(guardHitPoints(), 75);
}

TEST_F(ProjectileTest, AWayMovedByOthersIsTestedToo) {
  steerThroughTheBarrel();
  // The base damage of 25 is more than the barrel's 10 hit points.
  EXPECT_TRUE(rt_.findByPath("/Barrel")->getComponent<BreakableProp>()->broken());
  EXPECT_EQ(rider_->heard.front(), "ending Barrel");
}

TEST_F(ProjectileTest, WhatItsCameraLetsItFlyThroughIsPassedThrough) {
  steerThroughTheBarrel("Barrel");
  EXPECT_FALSE(rt_.findByPath("/Barrel")->getComponent<BreakableProp>()->broken());
  // A pass-through is no strike: nothing is asked, the barrel stays whole and the shot stays in
  // flight.
  EXPECT_TRUE(rider_->heard.empty());
  EXPECT_TRUE(projectile().flying());
}

TEST_F(ProjectileTest, AStrikeThatDoesNotEndTheRideIsOnlyDamage) {
  load();
  rider_->answer = std::nullopt;
  rt_.findByPath("/Shot")->transform().setPosition({0, 0, 3});
  projectile().initialise();
  rt_.runFrames(60);
  // The damage is the same as in a strike that ends the ride; the difference is the absent "ended"
  // call.
  EXPECT_FLOAT_EQ(guardHitPoints(), 75);
  EXPECT_EQ(rider_->heard, (std::vector<std::string>{"ending Guard", "leaving"}));
}

TEST_F(ProjectileTest, AProjectileThatIsNoGunBulletTellsTheCameraNothingOfItsStrike) {
  // Leaves gunBullet out. The strike still hurts the guard, and the camera still hears "leaving",
  // so it can let go of the projectile.
  load("baseDamage: 25, speed: 60");
  rt_.findByPath("/Shot")->transform().setPosition({0, 0, 3});
  projectile().initialise();
  rt_.runFrames(60);
  EXPECT_FLOAT_EQ(guardHitPoints(), 75);
  EXPECT_EQ(rider_->heard, (std::vector<std::string>{"leaving"}));
}

TEST_F(ProjectileTest, DestroyedInFlightItTellsTheCameraFirst) {
  load();
  projectile().initialise();
  // No strike happens here, so the "leaving" call has to come from the destruction itself, which
  // is carried out during the next frame.
  rt_.destroy(*rt_.findByPath("/Shot"));
  rt_.step();
  EXPECT_EQ(rider_->heard, (std::vector<std::string>{"leaving"}));
}

}  // namespace
}  // namespace sniper::kits
