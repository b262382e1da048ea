// Target objects: vehicles explode once and score by their role, boards fall, pay and stand up
// again, human figures fall and report nothing.
#include "world/target_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/kits/self_destruct.h"
#include "platform/kits/spline_mover.h"
#include "platform/kits/vehicle_driver.h"
#include "platform/media/audio_log.h"
#include "platform/media/renderer.h"
#include "platform/media/sound_clip.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "world/rotate_object_c.h"
#include "world_fixture.h"

namespace sniper {
namespace {

using testing::Mission;

// A car 50 units ahead of the player, standing on the ground, with a marker and a blast.
std::string vehicle(const std::string& role, float hitPoints = 30, const std::string& more = "") {
  // The six-space indent makes the car a child of Level, hence the /Level/Car paths. Arrow and
  // Blast start inactive, so finding one active shows that it was switched on. more is spliced
  // between two fields and needs a leading comma.
  return R"(      - name: Car
        layer: 10
        position: [0, 1, 50]
        components:
          - { type: TargetObject, isVehicle: true, VehicleType: )" +
         role + ", hitPoints: " + std::to_string(hitPoints) + more + R"(, ArrowHead: /Level/Car/Arrow, BlastEffect: /Level/Car/Blast }
          - { type: BoxCollider, size: [2, 2, 4] }
          - { type: Rigidbody, mass: 1000 }
          - { type: SelfDestruct }
          - { type: VehicleDriver, forwardSpeed: 4 }
        children:
          - { name: Arrow, active: false }
          - name: Blast
            active: false
            components: [{ type: AudioSource, clip: Boom }]
)";
}

// A board 30 units ahead, its hit sound on itself.
std::string board(const std::string& more = "") {
  // anim points at the board itself, which carries the Animation. Gravity is off, so the board
  // stays at its height without any ground. more is spliced after resetTime and must start with a
  // comma.
  return R"(      - name: Board
        layer: 10
        position: [0, 1, 30]
        components:
          - { type: TargetObject, hitPoints: 30, PointsGain: 50, anim: /Level/Board, resetTime: 1)" +
         more + R"( }
          - { type: Animation }
          - { type: BoxCollider, size: [2, 2, 0.2] }
          - { type: Rigidbody, useGravity: false }
          - { type: Renderer }
          - { type: AudioSource, clip: Knock }
)";
}

// The scene texts refer to these clips by name, so they are registered before a scene is built.
void addClips(engine::Runtime& rt) {
  rt.assets().add(std::make_shared<media::SoundClip>("Boom"));
  rt.assets().add(std::make_shared<media::SoundClip>("Knock"));
}

// A scene of just the level, without a mission controller.
void loadBare(engine::Runtime& rt, const std::string& level) {
  // Each runtime has its own assets; the clips the fixture gives to rt_ are not available in a
  // runtime a test creates itself.
  addClips(rt);
  for (auto& r : engine::SceneLoader(rt).buildFrom(YAML::Load("objects:\n  - name: Level\n    children:\n" + level), "t.yaml"))
    rt.addRoot(std::move(r));
  rt.step();
}

class TargetObjectTest : public testing::WorldTest {
 protected:
  // Runs before the test body, so the clips are in place by the time a test calls play().
  TargetObjectTest() { addClips(rt_); }
  TargetObject& target(const std::string& path) { return component<TargetObject>(path); }
};

// ---- vehicles ----------------------------------------------------------------------------

TEST_F(TargetObjectTest, AMarkerShowsOnlyOverAnEnemyVehicle) {
  for (const char* role : {"Gangster", "Innocent", "Any"}) {
    // Declared before the runtime and therefore destroyed after it, so the data directory outlives
    // its user.
    testing::TempDir dir;
    engine::Runtime rt({.dataDir = dir.path()});
    loadBare(rt, vehicle(role));
    EXPECT_EQ(rt.findByPath("/Level/Car/Arrow")->activeSelf(), std::string(role) == "Gangster") << role;
  }
}

// A single shot is enough for 30 hit points, as the innocent vehicle's test shows, so the second
// one strikes a wreck. Its damage is still subtracted, but the kill, the points and the blast come
// only once.
TEST_F(TargetObjectTest, TwoShotsBelowZeroExplodeAndScoreTheVehicleOnce) {
  play(vehicle("Gangster"), {.kills = 2});
  EXPECT_TRUE(active("/Level/Car/Arrow"));
  EXPECT_EQ(shootAt("/Level/Car"), &object("/Level/Car"));
  EXPECT_EQ(shootAt("/Level/Car"), &object("/Level/Car"));
  EXPECT_FLOAT_EQ(target("/Level/Car").hitPoints, 30 - 2 * kGunDamage);
  EXPECT_TRUE(target("/Level/Car").detonated);
  advance(0.5);
  EXPECT_EQ(qm().enemyDead, 1);
  EXPECT_EQ(qm().RewardScore, 300 + 50);
  EXPECT_TRUE(active("/Level/Car/Blast"));
  EXPECT_FALSE(active("/Level/Car/Arrow"));
  const auto& plays = rt_.service<media::AudioLog>().plays();
  // Counts the blast's clip by name, so other sounds in the log do not matter.
  EXPECT_EQ(std::count_if(plays.begin(), plays.end(), [](const media::AudioPlay& p) { return p.clip == "Boom"; }), 1);
}

TEST_F(TargetObjectTest, AnEnemyKillCountsAQuarterSecondAfterTheExplosion) {
  play(vehicle("Gangster"), {.kills = 2});
  target("/Level/Car").ApplyDamage(100);
  // Checks at 0.2 s and 0.3 s bracket the quarter second. An enemy's 50 points arrive together
  // with the kill, whereas a neutral vehicle's are added within the damage call itself.
  advance(0.2);
  EXPECT_EQ(qm().enemyDead, 0);
  EXPECT_EQ(qm().RewardScore, 300);
  advance(0.1);
  EXPECT_EQ(qm().enemyDead, 1);
  EXPECT_EQ(qm().RewardScore, 350);
}

TEST_F(TargetObjectTest, AnExplodedVehicleBrakesAndIsThrownUpward) {
  play(vehicle("Gangster"), {.kills = 2});
  advance(0.5);  // settled on the ground, driving
  // At 4 units a second the car has come about 2 units from z = 50, which is why the check at the
  // end asks for more than 51.
  const float zBefore = object("/Level/Car").transform().position().z;
  target("/Level/Car").ApplyDamage(100);
  const auto& driver = component<kits::VehicleDriver>("/Level/Car");
  // Read before any further frame: braking happens within the damage call, while the throw shows
  // in the velocities only after the physics has stepped.
  EXPECT_TRUE(driver.brake());
  EXPECT_EQ(driver.forwardSpeed(), 0);
  rt_.runFrames(3);
  EXPECT_GT(component<physics::Rigidbody>("/Level/Car").velocity().y, 1);
  EXPECT_NE(component<physics::Rigidbody>("/Level/Car").angularVelocity(), engine::Vec3(0));
  EXPECT_GT(zBefore, 51);  // it was driving before the blast
}

TEST_F(TargetObjectTest, AWreckHopsRollsAndLandsNearWhereItWasHit) {
  // A modest blast: an upward push of about 5 m/s, which alone lifts a body 1.3 m; the
  // torque impulse would spin the car at 37 rad/s, held to its 7.
  play(vehicle("Gangster", 30, ", blastForce: 5"), {.kills = 2});
  advance(0.5);  // settled on the ground, driving
  engine::GameObject& car = object("/Level/Car");
  const auto& body = component<physics::Rigidbody>("/Level/Car");
  const engine::Vec3 hit = car.transform().position();
  target("/Level/Car").ApplyDamage(100);
  // Peaks are gathered frame by frame, since by the end of the 3 s the car lies still again. The
  // enemy wreck is removed only after 6.75 s, so the references stay valid throughout.
  float highest = hit.y;
  float fastestSpin = 0;
  for (int frame = 0; frame < 180; ++frame) {  // 3 s
    rt_.step();
    highest = std::max(highest, car.transform().position().y);
    fastestSpin = std::max(fastestSpin, glm::length(body.angularVelocity()));
  }
  EXPECT_GT(highest - hit.y, 0.5f);  // it hopped
  EXPECT_LT(highest - hit.y, 2);
  EXPECT_LE(fastestSpin, body.maxAngularVelocity + 1e-3f);
  EXPECT_GT(fastestSpin, 3);  // it rolled
  const engine::Vec3 end = car.transform().position();
  // Height is left out so that this measures only the drift along the ground; the next check
  // covers the height.
  EXPECT_LT(glm::length(engine::Vec3(end.x - hit.x, 0, end.z - hit.z)), 2.5f);
  EXPECT_NEAR(end.y, hit.y, 0.2f);  // back on the ground, at rest
  EXPECT_LT(glm::length(body.velocity()), 0.1f);
}

TEST_F(TargetObjectTest, WithoutABlastEffectAVehicleGetsNoForce) {
  // This car has no blast effect, marker, driver or self-destruct, so the explosion has to cope
  // with each of them being absent.
  play(R"(      - name: Car
        layer: 10
        position: [0, 1, 50]
        components:
          - { type: TargetObject, isVehicle: true, VehicleType: Any, hitPoints: 10 }
          - { type: BoxCollider, size: [2, 2, 4] }
          - { type: Rigidbody, mass: 1000 }
)",
       {.kills = 0});
  // Lets the car settle first, so that a fall onto the ground is not mistaken for a push from the
  // blast.
  advance(0.5);
  target("/Level/Car").ApplyDamage(100);
  rt_.runFrames(3);
  EXPECT_LT(std::abs(component<physics::Rigidbody>("/Level/Car").velocity().y), 0.5f);
  EXPECT_EQ(qm().RewardScore, 350);  // the points all the same
}

TEST_F(TargetObjectTest, AFlyingVehicleStopsItsPathSpinsAndDrops) {
  // Gravity and the rotator start switched off, so finding them on later shows the explosion did
  // it. The path is 100 units long and takes 20 s at speed 5, so the balloon is still under way
  // when it is shot.
  play(R"(      - name: Balloon
        layer: 10
        position: [0, 40, 60]
        components:
          - { type: TargetObject, isVehicle: true, InAir: true, VehicleType: Gangster, hitPoints: 10, BlastEffect: /Level/Balloon/Blast }
          - { type: BoxCollider, size: [4, 4, 4] }
          - { type: Rigidbody, useGravity: false }
          - { type: SplineMover, points: [[0, 40, 60], [100, 40, 60]], speed: 5 }
          - { type: RotateObjectC, enabled: false, rotateY: 90 }
        children:
          - { name: Blast, active: false }
)");
  component<kits::SplineMover>("/Level/Balloon").startMoving();
  advance(1);
  const float yBefore = object("/Level/Balloon").transform().position().y;
  EXPECT_EQ(shootAt("/Level/Balloon"), &object("/Level/Balloon"));
  EXPECT_FALSE(component<kits::SplineMover>("/Level/Balloon").moving());
  EXPECT_FALSE(component<kits::SplineMover>("/Level/Balloon").enabled());
  EXPECT_TRUE(component<RotateObjectC>("/Level/Balloon").enabled());
  EXPECT_TRUE(component<physics::Rigidbody>("/Level/Balloon").useGravity);
  advance(1);
  // Free fall covers about 4.9 units in one second, which leaves ample room above the 2 asked for.
  EXPECT_LT(object("/Level/Balloon").transform().position().y, yBefore - 2);
  EXPECT_TRUE(active("/Level/Balloon/Blast"));
  EXPECT_EQ(qm().enemyDead, 1);
}

// Runs the same check for each vehicle role, because each has a different outcome to suppress: a
// kill, a failure or plain points.
class DuringTheTutorial : public TargetObjectTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DuringTheTutorial, AVehicleExplodesButNeitherScoresNorFails) {
  // One kill would complete this mission, so a gangster counted by mistake would show up in
  // isCompleted.
  play(vehicle(GetParam()), {.kills = 1});
  // The open tutorial panel is all that sets this test apart from a normal mission.
  object("/Canvas/TutorialPnl").setActive(true);
  target("/Level/Car").ApplyDamage(100);
  // The failure would come at 6 s; the earliest removal is at 1.5 + 5 = 6.5 s, after which the car
  // could no longer be looked up.
  advance(6.2);  // past the innocent vehicle's failure time, before the removal
  EXPECT_TRUE(target("/Level/Car").detonated);
  EXPECT_EQ(qm().enemyDead, 0);
  EXPECT_EQ(qm().RewardScore, 300);
  EXPECT_FALSE(qm().Failed);
  EXPECT_FALSE(qm().isCompleted);
  EXPECT_FALSE(active("/Canvas/WrongVehicleDestroyed"));
}

INSTANTIATE_TEST_SUITE_P(Roles, DuringTheTutorial, ::testing::Values("Gangster", "Innocent", "Any"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param) + "Vehicle"; });

TEST_F(TargetObjectTest, AnInnocentVehicleFailsTheMissionSixSecondsLaterAfterFourOfMessage) {
  play(vehicle("Innocent"), {.kills = 1});
  // Emptied so that the final balance is the consolation alone.
  rt_.wallet().set(0);
  shootAt("/Level/Car");
  EXPECT_FALSE(active("/Canvas/GameBtns"));
  // The steps add up to 1.95, 2.05, 5.95 and 6.05 s, one check on either side of the message's
  // start at 2 s and of its end, with the failure, at 6 s.
  advance(1.95);
  EXPECT_FALSE(active("/Canvas/WrongVehicleDestroyed"));
  advance(0.1);
  EXPECT_TRUE(active("/Canvas/WrongVehicleDestroyed"));
  advance(3.9);
  EXPECT_TRUE(active("/Canvas/WrongVehicleDestroyed"));
  EXPECT_FALSE(qm().Failed);
  advance(0.1);
  EXPECT_FALSE(active("/Canvas/WrongVehicleDestroyed"));
  EXPECT_TRUE(qm().Failed);
  EXPECT_TRUE(active("/Canvas/FailurePanel"));
  EXPECT_EQ(coins(), qm().consolation());
  EXPECT_EQ(qm().RewardScore, 300);  // an innocent vehicle earns nothing
  // The vehicle outlives its own routine: it goes 1.5 s + 5 s after the explosion.
  EXPECT_TRUE(exists("/Level/Car"));
  // Now at 6.55 s, just past the removal at 6.5 s.
  advance(0.5);
  EXPECT_FALSE(exists("/Level/Car"));
}

// The failure is the mission's to finish: a wreck switched off (or gone) during the message
// still fails the mission.
TEST_F(TargetObjectTest, AnInnocentVehicleSwitchedOffAfterItsExplosionStillFailsTheMission) {
  play(vehicle("Innocent"), {.kills = 1});
  shootAt("/Level/Car");
  advance(1);
  // Only 1 s has passed, so neither the message at 2 s nor the failure at 6 s has come yet.
  // Anything timed by the car itself would stop here.
  object("/Level/Car").setActive(false);
  advance(5.1);
  EXPECT_TRUE(qm().Failed);
  EXPECT_TRUE(active("/Canvas/FailurePanel"));
}

TEST_F(TargetObjectTest, AnExplodedVehicleIsRemovedByItsSelfDestructAfterOneAndAHalfPlusFiveSeconds) {
  play(vehicle("Gangster"), {.kills = 2});
  target("/Level/Car").ApplyDamage(100);
  // An enemy's kill takes 0.25 s before the 1.5 s wait, so the countdown starts at 1.75 s; the
  // checks at 1.7 and 1.8 s lie on either side.
  advance(1.7);
  EXPECT_FALSE(component<kits::SelfDestruct>("/Level/Car").pending());  // 1.75 s for an enemy
  advance(0.1);
  EXPECT_TRUE(component<kits::SelfDestruct>("/Level/Car").pending());
  // The countdown of 5 s ends at 6.75 s: the car is still there at 6.7 s and gone at 6.8 s.
  advance(4.9);
  EXPECT_TRUE(exists("/Level/Car"));
  advance(0.1);
  EXPECT_FALSE(exists("/Level/Car"));
}

// How many kills the mission asks for, and whether destroying a neutral vehicle is then enough to
// complete it.
struct NeutralCase {
  int kills;
  bool completes;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NeutralCase; otherwise a failing case would print as raw bytes.
void PrintTo(const NeutralCase& c, std::ostream* os) {
  *os << "kills: " << ::testing::PrintToString(c.kills) << ", "
      << "completes: " << ::testing::PrintToString(c.completes);
}

class ANeutralVehicle : public TargetObjectTest, public ::testing::WithParamInterface<NeutralCase> {};

TEST_P(ANeutralVehicle, AddsPointsButNoKill) {
  play(vehicle("Any"), {.kills = GetParam().kills});
  target("/Level/Car").ApplyDamage(100);
  // Checked before any frame runs: a neutral vehicle's points, 300 + 50, are added at once.
  EXPECT_EQ(qm().RewardScore, 350);
  advance(2.1);
  EXPECT_EQ(qm().enemyDead, 0);
  // The kill count stays at 0, so a mission that needs no kills completes and one that needs a
  // single kill stays open.
  EXPECT_EQ(qm().isCompleted, GetParam().completes);
  EXPECT_EQ(active("/Canvas/SuccessPanel"), GetParam().completes);
}

INSTANTIATE_TEST_SUITE_P(Kills, ANeutralVehicle, ::testing::Values(NeutralCase{1, false}, NeutralCase{0, true}),
    [](const ::testing::TestParamInfo<NeutralCase>& info) {
      return "Needs" + std::to_string(info.param.kills) + "Kills";
    });

// ---- boards and figures ------------------------------------------------------------------

TEST_F(TargetObjectTest, ABoardThatCompletesAMissionPaysItsPointsHalfASecondAfterTheReward) {
  // With no kills needed, the first progress check completes the mission, so the hit itself does.
  play(board(), {.kills = 0});
  rt_.wallet().set(0);
  EXPECT_EQ(shootAt("/Level/Board"), &object("/Level/Board"));
  EXPECT_TRUE(qm().isCompleted);  // the hit checks progress at once
  // Either panel may be shown, so the test accepts both.
  EXPECT_TRUE(active("/Canvas/niceShotPnl") || active("/Canvas/PerfectShotPnl"));
  advance(0.55);
  EXPECT_TRUE(active("/Canvas/HitText"));
  EXPECT_EQ(component<ui::Text>("/Canvas/HitText").text(), "50");
  advance(1.5);  // 2.05 s: the reward is paid without the board's points
  EXPECT_EQ(coins(), 300);
  EXPECT_EQ(qm().RewardScore, 300);
  advance(0.5);  // 2.55 s
  EXPECT_EQ(qm().RewardScore, 350);
  // The payout happened at 2 s, before the board's 50 points were added, so the score rises to 350
  // while the wallet stays at 300.
  EXPECT_EQ(coins(), 300);
  EXPECT_FALSE(active("/Canvas/HitText"));
  EXPECT_EQ(component<ui::Text>("/Canvas/HitText").text(), "");
  EXPECT_FALSE(active("/Canvas/niceShotPnl") || active("/Canvas/PerfectShotPnl"));
  EXPECT_EQ(qm().enemyDead, 0);
}

TEST_F(TargetObjectTest, AHitBoardLetsFurtherShotsPassThrough) {
  // The wall stands 10 units behind the board on the same layer and is large enough to catch a
  // shot that passes through it.
  play(board() + R"(      - name: Wall
        layer: 10
        position: [0, 1, 40]
        components: [{ type: BoxCollider, size: [10, 10, 1] }]
)",
       {.kills = 5});
  EXPECT_EQ(shootAt("/Level/Board"), &object("/Level/Board"));
  // Aimed at the board again, but the wall is what gets hit: a fallen or falling board no longer
  // stops shots.
  EXPECT_EQ(shootAt("/Level/Board"), &object("/Level/Wall"));
  EXPECT_FLOAT_EQ(target("/Level/Board").hitPoints, 30 - kGunDamage);  // the second shot missed it
  EXPECT_TRUE(component<physics::Rigidbody>("/Level/Board").isKinematic);
  EXPECT_FALSE(component<media::Animation>("/Level/Board").enabled());
}

// A fallen board is down at its angle even where reading the angle back never gives it exactly,
// hides 5 s later, and stands up after resetTime more with full hit points, to be scored again.
class ABoardFalls : public TargetObjectTest, public ::testing::WithParamInterface<float> {};

TEST_P(ABoardFalls, ToItsAngleThenHidesAndStandsUpAgain) {
  const float angle = GetParam();
  play(board(", ChangeAngleTo: " + std::to_string(angle)), {.kills = 5});
  TargetObject& t = target("/Level/Board");
  t.ApplyDamage(100);
  EXPECT_TRUE(t.isHit);
  // Stops on the first frame the board is down, which is where the times below start. The limit of
  // 1200 frames is 20 s, so a board that never arrives fails the assertion instead of looping
  // forever.
  for (int frames = 0; !t.isDown && frames < 1200; ++frames) rt_.step();
  ASSERT_TRUE(t.isDown) << "never came down to " << angle;
  // An angle difference is used because the same rotation can read back in another form, such as
  // -90 for 270.
  EXPECT_NEAR(engine::deltaAngle(object("/Level/Board").transform().eulerAngles().x, angle), 0, 0.2);
  EXPECT_FALSE(component<physics::BoxCollider>("/Level/Board").enabled());

  // Checks at 4.9 and 5.1 s bracket the hiding at 5 s; one more second reaches 6.1 s, just past
  // the 1 s resetTime.
  advance(4.9);
  EXPECT_TRUE(component<media::Renderer>("/Level/Board").enabled());
  advance(0.2);
  EXPECT_FALSE(component<media::Renderer>("/Level/Board").enabled());
  EXPECT_TRUE(t.isHit);
  advance(1);  // resetTime
  EXPECT_TRUE(component<media::Renderer>("/Level/Board").enabled());
  EXPECT_TRUE(component<physics::BoxCollider>("/Level/Board").enabled());
  EXPECT_FALSE(component<physics::Rigidbody>("/Level/Board").isKinematic);
  EXPECT_TRUE(component<media::Animation>("/Level/Board").enabled());
  EXPECT_FALSE(t.isHit);
  EXPECT_FALSE(t.isDown);
  EXPECT_FLOAT_EQ(t.hitPoints, 30);
  EXPECT_NEAR(engine::deltaAngle(object("/Level/Board").transform().eulerAngles().x, 0), 0, 1e-3);

  // The first fall has already been scored by now, so only the increase tells whether the second
  // one pays too.
  const int before = qm().RewardScore;
  EXPECT_EQ(shootAt("/Level/Board"), &object("/Level/Board"));
  advance(2.6);
  EXPECT_EQ(qm().RewardScore, before + 50);
}

// 270 is the default; 0 is where the board already stands.
INSTANTIATE_TEST_SUITE_P(Angles, ABoardFalls, ::testing::Values(270.0f, 90.0f, 300.0f, 45.0f, 0.0f),
    [](const ::testing::TestParamInfo<float>& info) {
      return "Angle" + std::to_string(static_cast<int>(info.param));
    });

TEST_F(TargetObjectTest, AHumanFigureFallsAndStandsUpButNeverScores) {
  // With no kills needed, one progress check would complete the mission, as it does for a plain
  // board, so isCompleted staying false shows that none was made.
  play(board(", IsHuman: true"), {.kills = 0});
  TargetObject& t = target("/Level/Board");
  t.ApplyDamage(100);
  // Long enough for the fall, the 5 s until it hides and the 1 s until it stands up.
  advance(10);
  EXPECT_FALSE(t.isHit);  // stood up again
  EXPECT_FALSE(qm().isCompleted);  // not even a progress check
  EXPECT_EQ(qm().RewardScore, 300);
  EXPECT_EQ(qm().enemyDead, 0);
  EXPECT_FALSE(active("/Canvas/niceShotPnl") || active("/Canvas/PerfectShotPnl"));
}

TEST_F(TargetObjectTest, TheHitSoundFollowsSlowMotion) {
  // The pitch may vary with the seed, so several are tried; each must stay within 95 to 100
  // percent of the time scale, here 0.095 to 0.1.
  for (uint64_t seed = 0; seed < 8; ++seed) {
    testing::TempDir dir;
    engine::Runtime rt({.dataDir = dir.path(), .seed = seed});
    loadBare(rt, board(", IsHuman: true"));
    // Set before the hit, because the pitch is checked on the play that the hit itself starts.
    rt.time().setTimeScale(0.1);
    rt.findByPath("/Level/Board")->getComponent<TargetObject>()->ApplyDamage(100);
    const auto& plays = rt.service<media::AudioLog>().plays();
    // Stops the test if nothing was played, since back() on an empty list is undefined.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays.back().clip, "Knock");
    EXPECT_GE(plays.back().pitch, 0.095f);
    EXPECT_LE(plays.back().pitch, 0.1f);
  }
}

TEST_F(TargetObjectTest, ATargetWithoutAMissionControllerLogsItsLostScore) {
  engine::Runtime rt;
  loadBare(rt, board());
  rt.findByPath("/Level/Board")->getComponent<TargetObject>()->ApplyDamage(100);
  // Logged within the damage call, before any frame runs.
  EXPECT_TRUE(rt.log().contains("/Level/Board: TargetObject has no mission controller"));
  rt.runFrames(600);  // falls and stands up all the same
  EXPECT_FALSE(rt.findByPath("/Level/Board")->getComponent<TargetObject>()->isHit);
}

}  // namespace
}  // namespace sniper

namespace sniper {
namespace {

// Points are paid as coins: a negative amount would take the balance down, so it is refused
// when the scene loads, at its line.
TEST(TargetObjectPoints, NegativePointsAreALoadErrorAtTheirLine) {
  // The loader alone is exercised: no root is added and no frame runs, so the error has to come
  // from building the scene.
  testing::TempDir dir;
  engine::Runtime rt({.dataDir = dir.path()});
  const std::string scene =
      "objects:\n  - name: Level\n    children:\n      - name: Board\n"
      "        components: [{ type: TargetObject, PointsGain: -5000 }]\n";
  // Caught by hand instead of with EXPECT_THROW, because the message matters as well: it must name
  // the file, the refused value and the object's path.
  try {
    engine::SceneLoader(rt).buildFrom(YAML::Load(scene), "t.yaml");
    // Reached only if no error was thrown; FAIL then ends the test.
    FAIL() << "a board that costs coins loaded";
  } catch (const engine::LoadError& e) {
    EXPECT_THAT(e.what(), ::testing::AllOf(::testing::HasSubstr("t.yaml:"), ::testing::HasSubstr("-5000"),
                                           ::testing::HasSubstr("/Level/Board")));
  }
}

}  // namespace
}  // namespace sniper
