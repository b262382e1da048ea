// The instant-hit shot: what the ray strikes, by layer, takes the weapon's damage.
#include "platform/kits/weapon_shot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/kits/body_part.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/damage_target.h"
#include "platform/kits/game_hooks.h"
#include "platform/kits/shot_log.h"
#include "platform/kits/weapon.h"
#include "platform/media/audio_log.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/physics/box_collider.h"

namespace sniper::kits {
namespace {

using engine::GameObject;
using engine::Vec3;

// Writes down every shot it takes.
class TargetProbe : public engine::Component, public DamageTarget {
 public:
  // One entry per call, so a comparison checks both the damage and that it came once.
  std::vector<float> taken;
  void takeDamage(float damage) override { taken.push_back(damage); }
};

class WeaponShotTest : public ::testing::Test {
 protected:
  // The gun names no camera of its own, so it aims through this one, found by its tag. It stands
  // at the origin, where distances such as the range are measured from.
  WeaponShotTest() {
    GameObject& camera = rt_.createObject("Main Camera");
    camera.setTag(media::Camera::kMainCameraTag);
    camera.addComponent<media::Camera>();
    gun_.setDamage(40);
    gun_.setRange(100);
  }

  // A 2 x 2 x 0.2 box on `layer` at the world point `at`.
  GameObject& box(const std::string& name, int layer, Vec3 at, GameObject* parent = nullptr, bool trigger = false) {
    GameObject& o = rt_.createObject(name, parent);
    o.setLayer(layer);
    o.transform().setPosition(at);
    auto& c = o.addComponent<physics::BoxCollider>();
    // Only 0.2 deep, so the face toward the camera lies 0.1 before the centre: a box at z = 10 is
    // struck at 9.9.
    c.size = {2, 2, 0.2f};
    c.isTrigger = trigger;
    return o;
  }
  ShotResult fireAt(Vec3 point) {
    aimAt(gun_, point);
    return shoot(gun_);
  }

  engine::Runtime rt_;
  // Keeps the default clip, which holds 5 rounds at the start. Declared after rt_, which creates
  // it.
  Weapon& gun_ = rt_.createObject("Gun").addComponent<Weapon>();
};

TEST_F(WeaponShotTest, ATargetTakesTheDamageThroughLayersThatDoNotCountAndTriggers) {
  // Both obstacles stand in the line of fire: Haze is solid but on a layer that doesn't count, and
  // Zone is on the target layer but is a trigger.
  box("Haze", 5, {0, 0, 4});
  box("Zone", 10, {0, 0, 6}, nullptr, true);
  auto& target = box("Target", 10, {0, 0, 10}).addComponent<TargetProbe>();
  const ShotResult shot = fireAt({0, 0, 10});
  ASSERT_TRUE(shot.fired);
  ASSERT_TRUE(shot.hit);
  EXPECT_EQ(shot.hit->gameObject->name(), "Target");
  EXPECT_EQ(target.taken, std::vector<float>{40});
  EXPECT_EQ(gun_.roundsLeft(), 4);
}

TEST_F(WeaponShotTest, APartOfATargetHandsTheDamageToTheTargetAbove) {
  GameObject& car = rt_.createObject("Car");
  auto& target = car.addComponent<TargetProbe>();
  // The collider is on the wheel and the DamageTarget on its parent, so the damage has to climb
  // the hierarchy. The car has no collider of its own.
  box("Wheel", 10, {3, 0, 20}, &car);
  fireAt({3, 0, 20});
  EXPECT_EQ(target.taken, std::vector<float>{40});
}

TEST_F(WeaponShotTest, ACharacterTakesTheDamageAndABodyPartMultipliesItAndIsReported) {
  std::vector<std::string> parts;
  gameHooks(rt_).bodyPartHit = [&](const std::string& part) { parts.push_back(part); };
  GameObject& thug = box("Thug", 13, {0, 0, 20});
  auto& hitPoints = thug.addComponent<CharacterDamage>();
  fireAt({0, 0, 20});
  // 100 hit points less 40, with no body part to report.
  EXPECT_FLOAT_EQ(hitPoints.hitPoints(), 60);
  EXPECT_TRUE(parts.empty());

  // Set 3 units up, the head spans y 2 to 4 and the body -1 to 1, so each shot meets the one it is
  // aimed at.
  GameObject& head = box("Head", 13, {0, 3, 20}, &thug);
  head.addComponent<BodyPart>();
  fireAt({0, 3, 20});  // a part with the default name and multiplier: Body, 1
  // The same hit points as the body's: 60 less 40 times 1.
  EXPECT_FLOAT_EQ(hitPoints.hitPoints(), 20);
  EXPECT_EQ(parts, std::vector<std::string>{"Body"});
}

TEST_F(WeaponShotTest, AShotAtTheDeadReportsNoBodyPart) {
  std::vector<std::string> parts;
  gameHooks(rt_).bodyPartHit = [&](const std::string& part) { parts.push_back(part); };
  GameObject& thug = rt_.createObject("Thug");
  // Far more than the 100 hit points, so the character is dead before the shot.
  thug.addComponent<CharacterDamage>().applyDamage(1000);
  box("Head", 13, {0, 0, 20}, &thug).addComponent<BodyPart>();
  fireAt({0, 0, 20});
  EXPECT_TRUE(parts.empty());
}

TEST_F(WeaponShotTest, SceneryStopsTheShot) {
  // Layer 0 counts for shots, and the wall takes no damage, so the ray ends there and the target
  // behind is spared.
  box("Wall", 0, {0, 0, 10});
  auto& target = box("Target", 10, {0, 0, 20}).addComponent<TargetProbe>();
  const ShotResult shot = fireAt({0, 0, 20});
  ASSERT_TRUE(shot.hit);
  EXPECT_EQ(shot.hit->gameObject->name(), "Wall");
  EXPECT_TRUE(target.taken.empty());
}

TEST_F(WeaponShotTest, BeyondTheRangeTheShotMissesButSpendsItsRound) {
  // 150 units away with a range of 100. The round is spent all the same, so fired and hit have to
  // be read separately.
  auto& target = box("Target", 10, {0, 0, 150}).addComponent<TargetProbe>();
  const ShotResult shot = fireAt({0, 0, 150});
  EXPECT_TRUE(shot.fired);
  EXPECT_FALSE(shot.hit);
  EXPECT_TRUE(target.taken.empty());
  EXPECT_EQ(gun_.roundsLeft(), 4);
}

TEST_F(WeaponShotTest, WindCarriesTheShotDownwind) {
  // 80 units off in a wind of 20 across: 80 * 20 / kBulletSpeed = 2 units of drift, off a
  // 2-unit-wide board aimed at dead centre.
  auto& target = box("Target", 10, {0, 0, 80}).addComponent<TargetProbe>();
  gun_.setWind({20, 0, 0});
  // The board reaches 1 unit to either side, so a drift of 2 carries the shot past its edge.
  EXPECT_FALSE(fireAt({0, 0, 80}).hit);
  const ShotResult led = fireAt({-2, 0, 80});  // aimed upwind by the drift
  ASSERT_TRUE(led.hit);
  // Aimed at x = -2, the shot drifts back by 2 and lands near the centre.
  EXPECT_NEAR(led.hit->point.x, 0, 0.05);
  EXPECT_EQ(target.taken.size(), 1u);
}

TEST_F(WeaponShotTest, TheAimSwaysLessTheSteadierTheGun) {
  // The sway changes with time. No frame runs between the readings below, so they differ by
  // stability alone.
  for (int i = 0; i < 60; ++i) rt_.step();  // a second in: the sway is off centre
  gun_.setStability(100);
  EXPECT_EQ(sway(gun_), engine::Vec2{0});
  gun_.setStability(50);
  const float half = glm::length(sway(gun_));
  gun_.setStability(0);
  const float full = glm::length(sway(gun_));
  EXPECT_GT(half, 0);
  // The sway shrinks in proportion to stability: 50 leaves half of what 0 gives, and 100 leaves
  // none.
  EXPECT_NEAR(full, 2 * half, 1e-5);
  EXPECT_LE(std::abs(sway(gun_).x), kMostSwayDegrees);
}

TEST_F(WeaponShotTest, InTheDarkTheShotReachesOnlyAsFarAsThePlayerSeesUnlessNightVisionIsOn) {
  auto& target = box("Target", 10, {0, 0, 50}).addComponent<TargetProbe>();
  // The gun's range is still 100, but the shorter sight range of 30 decides, so a target at 50 is
  // missed until night vision lifts the limit.
  gun_.setSightRange(30);
  EXPECT_FALSE(fireAt({0, 0, 50}).hit);
  gun_.setNightVision(true);
  EXPECT_TRUE(fireAt({0, 0, 50}).hit);
  EXPECT_EQ(target.taken.size(), 1u);
}

// The window draws a tracer from each shot: it ends where the shot struck, or at its range.
TEST_F(WeaponShotTest, EveryShotFiredIsTracedToWhereItEndedAndAnEmptyClipToNothing) {
  box("Wall", 0, {0, 0, 10});
  fireAt({0, 0, 10});
  // Meets nothing, so its trace has to end at the range of 100 and not at the aimed point 50 units
  // up.
  fireAt({0, 50, 0});
  gun_.setRoundsLeft(0);
  fireAt({0, 0, 10});
  const auto& shots = rt_.service<ShotLog>().shots();
  // Three calls but two traces, because the empty clip fired nothing.
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_TRUE(shots[0].struck);
  EXPECT_NEAR(shots[0].to.z, 9.9f, 1e-3f);
  EXPECT_FALSE(shots[1].struck);
  EXPECT_NEAR(shots[1].to.y, 100.0f, 1e-3f);  // up to the range, straight up
  // The trace begins close to the aiming camera, though not necessarily at its exact position.
  EXPECT_LT(glm::distance(shots[0].from, rt_.findByPath("/Main Camera")->transform().position()), 1.0f);
}

TEST_F(WeaponShotTest, TheGunsOwnSoundSourcePlaysItsClipAtEveryShotFired) {
  auto& source = gun_.gameObject().addComponent<media::AudioSource>();
  source.setClip(std::make_shared<media::SoundClip>("Gunshot", 0.5));
  fireAt({0, 0, 10});
  fireAt({0, 0, 10});
  gun_.setRoundsLeft(0);
  fireAt({0, 0, 10});
  const auto& plays = rt_.service<media::AudioLog>().plays();
  // The third call finds the clip empty, so it makes no sound either.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].clip, "Gunshot");
  EXPECT_TRUE(plays[1].oneShot);  // a second shot sounds over the first
}

TEST_F(WeaponShotTest, AnEmptyClipFiresNothing) {
  auto& target = box("Target", 10, {0, 0, 10}).addComponent<TargetProbe>();
  gun_.setRoundsLeft(0);
  const ShotResult shot = fireAt({0, 0, 10});
  EXPECT_FALSE(shot.fired);
  EXPECT_TRUE(target.taken.empty());
}

TEST_F(WeaponShotTest, TheGunAimsWithItsOwnCameraElseTheMainOneElseItself) {
  EXPECT_EQ(&aimingCamera(gun_), rt_.findByPath("/Main Camera"));
  // An inactive main camera is passed over, which leaves the gun's own object to aim with.
  rt_.findByPath("/Main Camera")->setActive(false);
  EXPECT_EQ(&aimingCamera(gun_), &gun_.gameObject());
  // A separate runtime, so that neither this fixture's gun nor its cameras can affect the lookup.
  // Scope has no Camera component: the object the gun names is used as it is.
  engine::Runtime other;
  testing::addScene(other, R"(objects:
  - { name: Scope, position: [0, 0, -5] }
  - { name: Gun, components: [{ type: Weapon, mainCamera: /Scope }] }
)");
  EXPECT_EQ(&aimingCamera(*other.findByPath("/Gun")->getComponent<Weapon>()), other.findByPath("/Scope"));
}

TEST_F(WeaponShotTest, TheLayersThatCountAreSettings) {
  // Layer 7 doesn't count by default, so the first shot passes through; the setting is read again
  // at the next shot.
  auto& target = box("Target", 7, {0, 0, 10}).addComponent<TargetProbe>();
  fireAt({0, 0, 10});
  EXPECT_TRUE(target.taken.empty());
  combatSettings(rt_).targetLayer = 7;
  fireAt({0, 0, 10});
  EXPECT_EQ(target.taken, std::vector<float>{40});
  combatSettings(rt_).targetLayer = 99;  // outside the layers: counts for nothing, breaks nothing
  // What remains are layers 0, 1 and 13. The bit for 7 went when the setting changed, and 99 adds
  // none, since shifting a 32-bit value that far would be undefined.
  EXPECT_EQ(combatSettings(rt_).shotLayers(), (1u << 0) | (1u << 1) | (1u << 13));
}

}  // namespace
}  // namespace sniper::kits
