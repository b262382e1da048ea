// The bullet camera: which shots it takes over, how it flies the bullet to each kind of
// target, the time scales of its stages, the aftermath and the restore, and how it ends when
// its bullet or target goes.
#include "view/follow_bullet_cam.h"

#include <gtest/gtest.h>

#include <functional>

#include "bullet_cam_fixture.h"
#include "platform/kits/breakable_prop.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/non_player_character.h"
#include "platform/kits/spline_mover.h"
#include "platform/kits/vehicle_driver.h"
#include "platform/physics/rigidbody.h"
#include "world/target_object.h"
#include "support/case_printer.h"

namespace sniper {
namespace {

using testing::BulletCamTest;

// A character of `faction` at `z` units ahead, with `hitPoints`, its look point behind it and
// `more` components.
std::string character(float z, float hitPoints = 30, int faction = 2, float y = 1, const std::string& more = "") {
  // The paths are fixed to /Level/Gangster, so a level can hold one such character. `more` lands
  // inside the components list and needs that list's indentation and a closing newline. With the
  // default height and z = 80, Look ends up at (0, 2, 77).
  return R"(      - name: Gangster
        layer: 13
        position: [0, )" + std::to_string(y) + ", " + std::to_string(z) + R"(]
        components:
          - { type: NonPlayerCharacter, faction: )" + std::to_string(faction) + R"(, lookPoint: /Level/Gangster/Look }
          - { type: CharacterDamage, hitPoints: )" + std::to_string(hitPoints) + R"( }
          - { type: CapsuleCollider }
)" + more + R"(        children:
          - { name: Look, position: [0, 1, -3] }
)";
}

// A character whose only collider is its head, `z` units ahead at the camera's height.
std::string headOnly(float z) {
  // The hit points sit on the parent and the collider on the child, so a shot strikes
  // /Level/Sniper/Head while the damage shows on /Level/Sniper. Head has no position of its own
  // and shares its parent's.
  return R"(      - name: Sniper
        position: [0, 1.6, )" + std::to_string(z) + R"(]
        components:
          - { type: NonPlayerCharacter, faction: 3 }
          - { type: CharacterDamage, hitPoints: 30 }
        children:
          - name: Head
            layer: 13
            components:
              - { type: BodyPart, part: Head, damageMultiplier: 4 }
              - { type: SphereCollider, radius: 0.3 }
)";
}

// A board `z` units ahead at the camera's height, its swing animation beside it.
std::string board(float z, const std::string& name = "Board", const std::string& more = "", float hitPoints = 30) {
  // `more` is pasted inside the braces of the TargetObject entry, right after the anim path, so it
  // must start with a comma, as in ", IsHuman: true". The box is 0.2 deep, which puts the face
  // towards the player at z - 0.1.
  return "      - name: " + name + R"(
        layer: 10
        position: [0, 1.6, )" + std::to_string(z) + R"(]
        components:
          - { type: TargetObject, hitPoints: )" + std::to_string(hitPoints) + R"(, anim: /Level/)" + name + more + R"( }
          - { type: Animation }
          - { type: BoxCollider, size: [2, 2, 0.2] }
          - { type: Rigidbody, useGravity: false }
)";
}

// A vehicle of `role` at `z` units ahead with its aim and camera points; by default one shot of
// the rifle (40) finishes it.
std::string vehicle(const std::string& role, float z, const std::string& more, const std::string& mover,
                    float hitPoints = 40) {
  // `more` continues the TargetObject entry and must start with a comma, while `mover` is a whole
  // component line with its own indentation and newline. Around a car at z = 80, Aim stands at (0,
  // 1.5, 80) and Lock at (4, 4, 74); the box reaches from y = 0 to y = 2.
  return R"(      - name: Car
        layer: 10
        position: [0, 1, )" + std::to_string(z) + R"(]
        components:
          - { type: TargetObject, isVehicle: true, VehicleType: )" + role + R"(, hitPoints: )" +
         std::to_string(hitPoints) + R"(,
              bulletLookPoint: /Level/Car/Aim, camLockPoint: /Level/Car/Lock)" + more + R"( }
          - { type: BoxCollider, size: [2, 2, 4] }
)" + mover + R"(        children:
          - { name: Aim, position: [0, 0.5, 0] }
          - { name: Lock, position: [4, 3, -6] }
)";
}

constexpr const char* kDriver = "          - { type: VehicleDriver, forwardSpeed: 0 }\n";

// Characters stop at zero: a hit of 40 on 30 hit points reads 0 here, while the same hit on a
// board reads -10 through targetHitPoints.
float characterHitPoints(BulletCamTest& t, const std::string& path) {
  return t.component<kits::CharacterDamage>(path).hitPoints();
}
float targetHitPoints(BulletCamTest& t, const std::string& path) { return t.component<TargetObject>(path).hitPoints; }

// ---- shots the camera leaves alone -------------------------------------------------------

using ::sniper::testing::PrintTo;  // cases print as their names

// One row of the table. `hitPoints` is a function because the target exists only once play() has
// built the level, long after the row itself is made.
struct DirectShot {
  const char* name;
  std::string level;
  int kills;
  std::string shootAt;
  std::function<float(BulletCamTest&)> hitPoints;
  float expected;  // after the shot
};

class DealtAtOnce : public BulletCamTest, public ::testing::WithParamInterface<DirectShot> {};

// The hit points are read before any frame is stepped, so the damage must have been dealt within
// the shot itself. The step that follows shows that no camera starts a frame late either.
TEST_P(DealtAtOnce, WithoutTheCamera) {
  const DirectShot& c = GetParam();
  play(c.level, c.kills);
  shootAt(c.shootAt);
  EXPECT_FLOAT_EQ(c.hitPoints(*this), c.expected);
  EXPECT_FALSE(cam().goBullet);
  EXPECT_FALSE(player().bulletInAction());
  EXPECT_DOUBLE_EQ(rt_.time().timeScale(), 1);
  step();
  EXPECT_FALSE(followCam().activeSelf());
  EXPECT_TRUE(active(kMainCamera));
  // The pool's template bullet carries this component too, but it is switched off. The check
  // relies on the search passing over inactive objects, so that a result would mean a bullet in
  // flight.
  EXPECT_FALSE(rt_.findObjectOfType<kits::PooledProjectile>());
}

const auto gangster = [](BulletCamTest& t) { return characterHitPoints(t, "/Level/Gangster"); };
const auto sniperHead = [](BulletCamTest& t) { return characterHitPoints(t, "/Level/Sniper"); };
const auto theBoard = [](BulletCamTest& t) { return targetHitPoints(t, "/Level/Board"); };
const auto theCar = [](BulletCamTest& t) { return targetHitPoints(t, "/Level/Car"); };

// The rifle deals 40, which gives the expected values: 100 - 40 = 60 for a target that survives,
// 30 - 40 = -10 for a felled board, -20 - 40 = -60 for the wreck. The character at sixty stands at
// the camera's height of 1.6, so that its distance is exactly 60 and not a little more.
INSTANTIATE_TEST_SUITE_P(
    Shots, DealtAtOnce,
    ::testing::Values(
        DirectShot{"NotTheFinalKill", character(80), 2, "/Level/Gangster", gangster, 0},
        // 60 units from the camera to the character's object: not farther than 60.
        DirectShot{"CharacterAtSixty", character(60, 30, 2, 1.6f), 1, "/Level/Gangster", gangster, 0},
        DirectShot{"BodyPartAtTwenty", headOnly(20), 1, "/Level/Sniper/Head", sniperHead, 0},
        DirectShot{"BoardAtTwenty", board(20), 1, "/Level/Board", theBoard, -10},
        DirectShot{"HumanFigure", board(80, "Board", ", IsHuman: true"), 1, "/Level/Board", theBoard, -10},
        DirectShot{"FriendlyCharacter", character(80, 30, 1), 1, "/Level/Gangster", gangster, 0},
        DirectShot{"ShotThatDoesNotKill", character(80, 100), 1, "/Level/Gangster", gangster, 60},
        DirectShot{"InnocentVehicle", vehicle("Innocent", 80, "", kDriver, 100), 1, "/Level/Car", theCar, 60},
        DirectShot{"NeutralVehicle", vehicle("Any", 80, "", kDriver, 100), 1, "/Level/Car", theCar, 60},
        // The final enemy vehicle, struck but left running: an ordinary hit.
        DirectShot{"VehicleShotThatDoesNotKill", vehicle("Gangster", 80, "", kDriver, 100), 1, "/Level/Car", theCar, 60},
        // A wreck (hit points already gone) crossing the line of fire: nothing left to finish.
        DirectShot{"EnemyWreck", vehicle("Gangster", 80, "", kDriver, -20), 1, "/Level/Car", theCar, -60},
        DirectShot{"BoardShotThatDoesNotFell", board(60, "Board", "", 100), 1, "/Level/Board", theBoard, 60}),
    [](const ::testing::TestParamInfo<DirectShot>& info) { return std::string(info.param.name); });

// A gunman whose death the mission reports through its DeathController, by the mission's
// kind: the one kill a story mission needs is flown; in a training mission, which counts no
// character's death as a kill, the same shot completes nothing and is dealt at once.
struct CountedDeath {
  const char* name;
  LevelType kind;
  bool flown;
};

class ADeathThatCompletesNothing : public BulletCamTest, public ::testing::WithParamInterface<CountedDeath> {};

TEST_P(ADeathThatCompletesNothing, IsNotFlown) {
  const CountedDeath& c = GetParam();
  // The kind of mission is stored before play(), which loads the scene and starts the mission.
  rt_.store().setInt(keys::LevelType, static_cast<int>(c.kind));
  play(character(80, 30, 2, 1, "          - { type: DeathController }\n"), 1);
  shootAt("/Level/Gangster");
  EXPECT_EQ(player().bulletInAction(), c.flown);
  // A flown shot holds its damage back until the bullet arrives, so the 30 hit points are still
  // whole; a shot dealt at once has already taken them to 0.
  EXPECT_FLOAT_EQ(characterHitPoints(*this, "/Level/Gangster"), c.flown ? 30 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ADeathThatCompletesNothing,
                         ::testing::Values(CountedDeath{"StoryKill", LevelType::MainStory, true},
                                           CountedDeath{"TrainingDeath", LevelType::TrainingLevels, false}),
                         [](const ::testing::TestParamInfo<CountedDeath>& info) { return std::string(info.param.name); });

// ---- a far character ---------------------------------------------------------------------

class CharacterRide : public BulletCamTest {
 protected:
  // Each test of this fixture starts right after the shot, with no frame stepped since. The shot
  // qualifies for the camera on each count: 80 units is beyond 60, 40 damage kills 30 hit points,
  // and the mission needs one kill. The assertion makes sure that the aiming ray met the character
  // and nothing else.
  void SetUp() override {
    play(character(80));
    ASSERT_EQ(shootAt("/Level/Gangster"), &object("/Level/Gangster"));
  }
};

TEST_F(CharacterRide, TheShotIsHeldAndTheBulletLeavesTheMuzzle) {
  EXPECT_FLOAT_EQ(characterHitPoints(*this, "/Level/Gangster"), 30);
  EXPECT_TRUE(player().bulletInAction());
  EXPECT_FALSE(gameButtonsShown());
  EXPECT_TRUE(component<kits::NonPlayerCharacter>("/Level/Gangster").stopped());
  EXPECT_DOUBLE_EQ(rt_.time().timeScale(), FollowBulletCam::kLaunchScale);
  ASSERT_TRUE(cam().Bullet);
  // The rifle at (0.5, 1.2, 0.5) plus the Muzzle's local (0, 0, 1) gives this point.
  EXPECT_NEAR(engine::distance(cam().Bullet->transform().position(), {0.5f, 1.2f, 1.5f}), 0, 1e-4);
  auto& bullet = *cam().BulletRef;
  EXPECT_FLOAT_EQ(bullet.extraDamage(), kGunDamage);
  EXPECT_FALSE(cam().Bullet->getComponent<physics::Rigidbody>()->useGravity);
  // The scene keeps the Muzzle object switched off, so finding it active shows that the launch
  // turned it on. It goes off again when the camera boards the bullet.
  EXPECT_TRUE(active("/Player/FPS Player/Weapons/Rifle/Muzzle"));
  EXPECT_FALSE(cam().NotEnemy);
  EXPECT_EQ(cam().hitCol.get(), &object("/Level/Gangster"));
}

TEST_F(CharacterRide, TheCameraBoardsTheBulletAfterASecondOfRealTime) {
  step();
  EXPECT_TRUE(followCam().activeSelf());
  EXPECT_FALSE(active(kMainCamera));
  EXPECT_TRUE(cam().following);
  // Measured on the real clock, because the launch slows scaled time. The tolerance of 0.02 leaves
  // room for one frame of a sixtieth of a second.
  const double start = rt_.time().realtime();
  // A parent other than the rifle is the sign that the camera has boarded the bullet; later tests
  // wait for the same change before they disturb the ride.
  ASSERT_TRUE(stepUntil([&] { return followCam().parent() != &object(kRifle); }));
  EXPECT_NEAR(rt_.time().realtime() - start, 1, 0.02);
  EXPECT_EQ(followCam().parent(), &cam().BulletRef->cameraAnchor());
  EXPECT_DOUBLE_EQ(rt_.time().timeScale(), FollowBulletCam::kRideScale);
  EXPECT_TRUE(camAnimator().enabled());
  EXPECT_TRUE(cam().BulletRef->soundSource()->enabled());
  EXPECT_FALSE(active("/Player/FPS Player/Weapons/Rifle/Muzzle"));
  EXPECT_TRUE(active("/Player/FPS Player/Weapons/Rifle/Flash"));
}

TEST_F(CharacterRide, StillUntilImpactThenTheLookPointAndSevenTenthsOfScaledTime) {
  // CloseEnough comes before the strike. For a character the bullet is then within 2.5 units, the
  // camera still rides on it, and the damage is still held back.
  ASSERT_TRUE(stepUntil([&] { return cam().CloseEnough; }));
  EXPECT_TRUE(camAnimator().triggerSet(FollowBulletCam::kStillTrigger));
  EXPECT_EQ(followCam().parent(), &cam().BulletRef->cameraAnchor());  // held on the bullet
  EXPECT_LE(engine::distance(cam().Bullet->transform().position(), object("/Level/Gangster").transform().position()), 2.5f);
  EXPECT_FALSE(cam().following);
  EXPECT_FLOAT_EQ(characterHitPoints(*this, "/Level/Gangster"), 30);

  // For a character the camera loses its parent at the strike, so this wait ends in the frame
  // where the damage lands. A board differs: there the camera leaves the bullet earlier, at the
  // near-target step.
  ASSERT_TRUE(stepUntil([&] { return followCam().parent() == nullptr; }));
  EXPECT_FLOAT_EQ(characterHitPoints(*this, "/Level/Gangster"), 0);  // the bullet's damage
  EXPECT_FALSE(cam().Bullet->activeSelf());                            // back in the pool
  EXPECT_TRUE(orbit().enabled());
  EXPECT_EQ(orbit().ObjectLookAt.get(), &object("/Level/Gangster"));
  EXPECT_FALSE(camAnimator().enabled());
  // The aftermath is counted in scaled time. At a scale of 0.15 it lasts nearly seven times as
  // long on the real clock.
  const double struck = rt_.time().time();
  ASSERT_TRUE(stepUntil([&] { return !followCam().activeSelf(); }));
  EXPECT_NEAR(rt_.time().time() - struck, FollowBulletCam::kAftermathSeconds, 0.01);
  expectRestored();
  // step() adds a value only when the scale differs from the last one, so this is the order of the
  // stages: normal, launch, ride, near the target and aftermath together, normal again.
  EXPECT_EQ(scales_, (std::vector<double>{1, 0.07, 0.1, 0.15, 1}));
}

TEST_F(CharacterRide, TheCameraCirclesFromTheLookPoint) {
  ASSERT_TRUE(stepUntil([&] { return followCam().parent() == nullptr; }));
  const engine::Vec3 look = object("/Level/Gangster/Look").transform().position();
  EXPECT_NEAR(engine::distance(followCam().transform().position(), look), 0, 0.05f);
  // The camera is placed at the look point when the bullet strikes; one more frame lets the orbit
  // turn it towards the character.
  step();
  const engine::Vec3 centre = object("/Level/Gangster").transform().position();
  const engine::Vec3 toCentre = glm::normalize(centre - followCam().transform().position());
  // A dot product above 0.999 means that the camera points within about 2.6 degrees of the centre.
  EXPECT_GT(glm::dot(followCam().transform().forward(), toCentre), 0.999f);
}

TEST_F(CharacterRide, FurtherShotsDoNothingWhileTheBulletFlies) {
  step();
  // The rifle itself still fires, which shootAt() checks. What must not happen is a second bullet
  // or damage dealt past the one in flight.
  shootAt("/Level/Gangster");
  EXPECT_FLOAT_EQ(characterHitPoints(*this, "/Level/Gangster"), 30);
  EXPECT_EQ(rt_.findObjectsOfType<kits::PooledProjectile>().size(), 1u);
}

TEST_F(CharacterRide, ADestroyedTargetEndsTheRideAsAMissWithTheCameraKept) {
  ASSERT_TRUE(stepUntil([&] { return followCam().parent() != &object(kRifle); }));
  rt_.destroy(object("/Level/Gangster"));
  // Two frames are allowed for the character to go and for the ride to end because of it.
  step();
  step();
  ASSERT_TRUE(rt_.findByPath(kFollowCam) == nullptr);  // detached: it is no longer under the rifle
  ASSERT_TRUE(cam().FollowCam);
  EXPECT_EQ(cam().FollowCam->parent(), nullptr);
  EXPECT_FALSE(cam().goBullet);
  const double ended = rt_.time().time();
  // The controls come back only after the short wait of a miss, counted in scaled time from the
  // end of the flight.
  ASSERT_TRUE(stepUntil([&] { return player().bulletInAction() == false; }));
  EXPECT_NEAR(rt_.time().time() - ended, FollowBulletCam::kMissSeconds, 0.01);
  expectRestored();
}

TEST_F(CharacterRide, ADestroyedBulletLeavesTheCameraDetachedAndEndsAsAMiss) {
  ASSERT_TRUE(stepUntil([&] { return followCam().parent() != &object(kRifle); }));
  // Held separately to tell whether the camera survives: a Ref turns false once its object is
  // destroyed. The camera hangs under the bullet's anchor at this point and would go with the
  // bullet if it were not taken off first.
  const engine::Ref<engine::GameObject> camera = cam().FollowCam;
  rt_.destroy(*cam().Bullet);
  step();
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->parent(), nullptr);
  EXPECT_FALSE(cam().Bullet);
  ASSERT_TRUE(stepUntil([&] { return !player().bulletInAction(); }));
  expectRestored();
  // The damage travels with the bullet, so a bullet that is destroyed on its way leaves the
  // character unhurt.
  EXPECT_FLOAT_EQ(characterHitPoints(*this, "/Level/Gangster"), 30);
}

TEST_F(CharacterRide, TearingTheSceneDownDuringARideLeavesNothingDangling) {
  ASSERT_TRUE(stepUntil([&] { return followCam().parent() != &object(kRifle); }));
  const engine::Ref<engine::GameObject> camera = cam().FollowCam;
  rt_.destroy(*cam().Bullet);
  // The rifle with its FollowBulletCam lies under /Player, so the bullet and the component that
  // drives the ride go in the same frame. Nothing is left to bring the camera home, and the test
  // destroys it itself.
  rt_.destroy(object("/Player"));
  step();
  step();
  ASSERT_TRUE(camera);  // taken off the bullet before it went
  EXPECT_EQ(camera->parent(), nullptr);
  rt_.destroy(*camera);
  step();
  EXPECT_FALSE(camera);
}

// ---- body parts --------------------------------------------------------------------------

TEST_F(BulletCamTest, AFarBodyPartIsFlownWithThePartsDamageInTheReckoning) {
  // 40 x 4 from the head takes the 30 hit points: beyond 20 units the camera flies it.
  play(headOnly(40));
  // The ray reports the object that holds the collider, so the result is the head and not the
  // character above it.
  ASSERT_EQ(shootAt("/Level/Sniper/Head"), &object("/Level/Sniper/Head"));
  EXPECT_TRUE(cam().goBullet);
  EXPECT_EQ(cam().hitCol.get(), &object("/Level/Sniper/Head"));
  EXPECT_TRUE(component<kits::NonPlayerCharacter>("/Level/Sniper").stopped());
  ASSERT_TRUE(stepUntil([&] { return followCam().parent() == nullptr; }));
  EXPECT_FLOAT_EQ(characterHitPoints(*this, "/Level/Sniper"), 0);
  // The head's character is an ancestor: the camera goes to its look point (its own object).
  EXPECT_EQ(orbit().ObjectLookAt.get(), &object("/Level/Sniper/Head"));
}

// ---- boards ------------------------------------------------------------------------------

TEST_F(BulletCamTest, ABoardIsFlownToTheStruckPointAndCircledThere) {
  play(board(60));
  shootAt("/Level/Board");
  ASSERT_TRUE(cam().NotEnemy);
  // The aiming ray runs level from (0, 1.6, 0) to the board's centre and meets its near face, 0.1
  // before z = 60.
  EXPECT_NEAR(engine::distance(cam().HP, {0, 1.6f, 59.9f}), 0, 1e-3);
  EXPECT_FLOAT_EQ(cam().TooCloseDistance, 5);
  // The board is frozen and its swing stopped, which keeps the struck point HP valid while the
  // bullet is on its way.
  EXPECT_TRUE(component<physics::Rigidbody>("/Level/Board").isKinematic);
  EXPECT_FALSE(component<media::Animation>("/Level/Board").enabled());

  ASSERT_TRUE(stepUntil([&] { return cam().CloseEnough; }));
  EXPECT_LE(engine::distance(cam().Bullet->transform().position(), cam().HP), 5.0f);
  // The lower bound shows that the step ran as soon as the bullet came within 5 units, not
  // somewhere later on the way.
  EXPECT_GT(engine::distance(cam().Bullet->transform().position(), cam().HP), 4.5f);
  EXPECT_EQ(followCam().parent(), nullptr);  // off the bullet, circling the point
  EXPECT_TRUE(orbit().enabled());
  EXPECT_TRUE(orbit().usePos);
  EXPECT_EQ(orbit().lookPos, cam().HP);
  EXPECT_DOUBLE_EQ(rt_.time().timeScale(), 0.15);

  // The near-target step has already set the orbit and the slower time, so the strike itself adds
  // only the damage and the countdown to the restore.
  ASSERT_TRUE(stepUntil([&] { return component<TargetObject>("/Level/Board").isHit; }));
  EXPECT_FALSE(cam().goBullet);  // the strike started the restore only
  const double struck = rt_.time().time();
  ASSERT_TRUE(stepUntil([&] { return !followCam().activeSelf(); }));
  EXPECT_NEAR(rt_.time().time() - struck, FollowBulletCam::kAftermathSeconds, 0.01);
  expectRestored();
  EXPECT_EQ(scales_, (std::vector<double>{1, 0.07, 0.1, 0.15, 1}));
}

TEST_F(BulletCamTest, TheNearTargetStepRunsOnceInTheCamerasLife) {
  play(board(60) + board(60, "Second", "") /* same spot, the first falls out of the way */);
  // Both boards are built at z = 60; the second is moved back to 70 so that the first shot meets
  // only the first board.
  object("/Level/Second").transform().setPosition({0, 1.6f, 70});
  shootAt("/Level/Board");
  // CloseEnough is still set after the first ride has been restored. That leftover is what keeps
  // the near-target step from running on the second flight.
  ASSERT_TRUE(stepUntil([&] { return player().bulletInAction() == false && cam().CloseEnough; }));
  step();
  shootAt("/Level/Second");
  ASSERT_TRUE(cam().goBullet);
  // No near-target step this time: the camera rides the bullet into the board at 0.1.
  ASSERT_TRUE(stepUntil([&] { return component<TargetObject>("/Level/Second").isHit; }));
  // Equal scales in a row make one entry, so the near-target step and the aftermath of the first
  // ride count once together. The aftermath of the second ride is the other one.
  EXPECT_EQ(std::count(scales_.begin(), scales_.end(), 0.15), 2);  // the first ride and this aftermath
  EXPECT_TRUE(orbit().usePos);
  EXPECT_EQ(orbit().lookPos, cam().HP);
  EXPECT_EQ(followCam().parent(), nullptr);
}

// ---- vehicles ----------------------------------------------------------------------------

TEST_F(BulletCamTest, AGroundedEnemyVehicleIsStoppedAndCircledAtAPointTakenAtImpact) {
  play(vehicle("Gangster", 80, "", "          - { type: VehicleDriver, forwardSpeed: 6 }\n"));
  shootAt("/Level/Car");
  auto& driver = component<kits::VehicleDriver>("/Level/Car");
  EXPECT_TRUE(driver.brake());
  EXPECT_FLOAT_EQ(driver.forwardSpeed(), 0);
  // The flight's goal is the child named by bulletLookPoint, not the car object that the ray
  // struck.
  EXPECT_EQ(cam().hitCol.get(), &object("/Level/Car/Aim"));
  EXPECT_FLOAT_EQ(targetHitPoints(*this, "/Level/Car"), 40);
  ASSERT_TRUE(stepUntil([&] { return followCam().parent() == nullptr; }));
  EXPECT_LE(targetHitPoints(*this, "/Level/Car"), 0);
  // Compared with where Lock stands now, not with fixed numbers, since the car may have driven a
  // little before the shot stopped it.
  EXPECT_NEAR(engine::distance(followCam().transform().position(), object("/Level/Car/Lock").transform().position()), 0, 0.05f);
  EXPECT_TRUE(orbit().usePos);
  // The orbit holds a copy of the position instead of following the object. The airborne vehicle
  // in the next test is the opposite case.
  EXPECT_NEAR(engine::distance(orbit().lookPos, object("/Level/Car/Aim").transform().position()), 0, 1e-4);
  EXPECT_DOUBLE_EQ(rt_.time().timeScale(), 0.15);
}

TEST_F(BulletCamTest, AnAirborneEnemyVehicleIsFollowedByItsAimPoint) {
  play(vehicle("Gangster", 80, ", InAir: true",
               "          - { type: SplineMover, points: [[0, 1, 80], [0, 1, 200]], speed: 5 }\n"));
  // The mover is set going and given a frame before the shot, so that finding it stopped
  // afterwards is the work of the shot.
  component<kits::SplineMover>("/Level/Car").startMoving();
  step();
  shootAt("/Level/Car");
  auto& mover = component<kits::SplineMover>("/Level/Car");
  EXPECT_FALSE(mover.moving());
  EXPECT_FALSE(mover.enabled());
  ASSERT_TRUE(stepUntil([&] { return followCam().parent() == nullptr; }));
  EXPECT_FALSE(orbit().usePos);
  EXPECT_EQ(orbit().ObjectLookAt.get(), &object("/Level/Car/Aim"));
}

// ---- flights that can no longer strike ---------------------------------------------------

struct LostFlight {
  // One way for a flight to fail. The first hook runs once the level is built but before the shot,
  // the second once the camera rides the bullet.
  const char* name;
  std::function<void(BulletCamTest&)> beforeTheShot;
  std::function<void(BulletCamTest&)> duringTheRide;
};

void PrintTo(const LostFlight& c, std::ostream* os) { *os << c.name; }

class ALostFlight : public BulletCamTest, public ::testing::WithParamInterface<LostFlight> {};

TEST_P(ALostFlight, EndsAsAMissAndGivesTheScopeAndControlsBack) {
  const LostFlight& c = GetParam();
  play(vehicle("Gangster", 80, "", kDriver));
  c.beforeTheShot(*this);
  shootAt("/Level/Car");
  ASSERT_TRUE(stepUntil([&] { return followCam().parent() != &object(kRifle); }));
  c.duringTheRide(*this);
  ASSERT_TRUE(stepUntil([&] { return !cam().goBullet; }));
  // Passes both when the bullet no longer exists and when it is back in the pool, switched off;
  // the left side guards the call on the right.
  EXPECT_FALSE(cam().Bullet && cam().Bullet->activeSelf());  // not left hanging in the air
  EXPECT_EQ(cam().FollowCam->parent(), nullptr);
  const double ended = rt_.time().time();
  ASSERT_TRUE(stepUntil([&] { return !player().bulletInAction(); }));
  EXPECT_NEAR(rt_.time().time() - ended, FollowBulletCam::kMissSeconds, 0.01);
  expectRestored();
  // The shot would have finished the car, so 40 hit points left show that a lost flight deals no
  // damage late.
  EXPECT_FLOAT_EQ(targetHitPoints(*this, "/Level/Car"), 40);
}

const auto nothing = [](BulletCamTest&) {};

// In the second row Aim moves to y = 1 + 5 = 6, while the car's box ends at y = 2. The shot still
// counts as a hit because shootAt() aims at the centre of the collider, not at Aim.
INSTANTIATE_TEST_SUITE_P(
    Flights, ALostFlight,
    ::testing::Values(
        // As a timed switch-off or a trigger zone would do it.
        LostFlight{"TargetSwitchedOff", nothing, [](BulletCamTest& t) { t.object("/Level/Car").setActive(false); }},
        // An aim point above the car's roof: the bullet arrives where there is nothing to strike.
        LostFlight{"NothingAtTheGoal", [](BulletCamTest& t) { t.object("/Level/Car/Aim").transform().setLocalPosition({0, 5, 0}); },
                   nothing}),
    [](const ::testing::TestParamInfo<LostFlight>& info) { return std::string(info.param.name); });

class BoundedFlight : public BulletCamTest {
 public:
  // The limit is handed to the runtime as a setting when it is built, before any scene loads. It
  // counts scaled seconds, as the test below measures them.
  BoundedFlight() : BulletCamTest({{FollowBulletCam::kMaxFlightSetting, "2"}}) {}
};

TEST_F(BoundedFlight, AFlightThatNeverArrivesEndsAfterTheSetTime) {
  play(vehicle("Gangster", 80, "", kDriver));
  shootAt("/Level/Car");
  const double shot = rt_.time().time();
  // The aim point keeps above the bullet, which climbs after it and never reaches it.
  engine::GameObject& aim = object("/Level/Car/Aim");
  // The condition also does the work: it runs before each frame and lifts the goal 10 units above
  // the bullet's present place. It reads Bullet even after the flight has ended, which holds
  // because the bullet then goes back to the pool and is not destroyed.
  ASSERT_TRUE(stepUntil([&] {
    aim.transform().setPosition(cam().Bullet->transform().position() + engine::Vec3{0, 10, 0});
    return !cam().goBullet;
  }));
  EXPECT_NEAR(rt_.time().time() - shot, 2, 0.01);
  ASSERT_TRUE(stepUntil([&] { return !player().bulletInAction(); }));
  expectRestored();
}

// ---- one flight after another ------------------------------------------------------------

TEST_F(BulletCamTest, ACharacterStruckAfterABoardFlightIsCircledNotTheBoardsPoint) {
  play(board(60) + character(80));
  // Both targets are built straight ahead. Moving the board 15 units aside clears the line to the
  // character behind it for the second shot.
  object("/Level/Board").transform().setPosition({-15, 1.6f, 60});
  shootAt("/Level/Board");
  ASSERT_TRUE(stepUntil([&] { return component<TargetObject>("/Level/Board").isHit && !player().bulletInAction(); }));
  // The board's flight leaves the orbit set to a fixed point. This is the state that the
  // character's flight has to reset, so the test makes sure of it first.
  ASSERT_TRUE(orbit().usePos);
  step();

  ASSERT_EQ(shootAt("/Level/Gangster"), &object("/Level/Gangster"));
  ASSERT_TRUE(stepUntil([&] { return followCam().parent() == nullptr; }));
  EXPECT_FALSE(orbit().usePos);
  EXPECT_EQ(orbit().ObjectLookAt.get(), &object("/Level/Gangster"));
  const engine::Vec3 centre = object("/Level/Gangster").transform().position();
  const float radius = engine::distance(followCam().transform().position(), centre);
  // Short enough to stay within the aftermath, while the camera is still circling; the distance to
  // the centre must not change on the way.
  advance(0.3);
  EXPECT_NEAR(engine::distance(followCam().transform().position(), centre), radius, 0.01f);
  const engine::Vec3 toCentre = glm::normalize(centre - followCam().transform().position());
  EXPECT_GT(glm::dot(followCam().transform().forward(), toCentre), 0.999f);
}

// ---- a prop in the way -------------------------------------------------------------------

TEST_F(BulletCamTest, APropInTheWayEndsTheSequenceAfterATenthOfASecondWithoutCircling) {
  // On the bullet's way from the muzzle, clear of the aiming ray from the camera.
  play(character(80) + R"(      - name: Crate
        position: [0.45, 1.18, 10]
        components:
          - { type: BreakableProp, hitPoints: 50 }
          - { type: BoxCollider, size: [0.3, 0.3, 0.3] }
)");
  // From the muzzle at (0.5, 1.2, 1.5) to the character at (0, 1, 80), the bullet passes z = 10 at
  // about (0.45, 1.18), the middle of the crate. The aiming ray stays at x = 0, and the crate
  // begins at x = 0.3, so the shot itself reaches the character.
  ASSERT_EQ(shootAt("/Level/Gangster"), &object("/Level/Gangster"));
  ASSERT_TRUE(stepUntil([&] { return component<kits::BreakableProp>("/Level/Crate").broken(); }));
  EXPECT_EQ(followCam().parent(), nullptr);
  EXPECT_FALSE(orbit().enabled());
  // Time stays at the scale of the ride: the slower 0.15 belongs to the near-target step and the
  // aftermath, and this flight reached neither. The recorded scales at the end lack it for the
  // same reason.
  EXPECT_DOUBLE_EQ(rt_.time().timeScale(), 0.1);
  const double struck = rt_.time().time();
  ASSERT_TRUE(stepUntil([&] { return !followCam().activeSelf(); }));
  EXPECT_NEAR(rt_.time().time() - struck, FollowBulletCam::kMissSeconds, 0.01);
  expectRestored();
  EXPECT_FLOAT_EQ(characterHitPoints(*this, "/Level/Gangster"), 30);
  EXPECT_EQ(scales_, (std::vector<double>{1, 0.07, 0.1, 1}));
}

// ---- a wreck in the way ------------------------------------------------------------------

// A helicopter shot down a moment before falls across the slowed bullet's way to the last one.
TEST_F(BulletCamTest, AWreckInTheWayIsFlownThroughToTheGoal) {
  // On the bullet's way from the muzzle, clear of the aiming ray from the camera.
  play(vehicle("Gangster", 80, "", kDriver) + R"(      - name: Wreck
        layer: 10
        position: [0.25, 1.35, 40]
        components:
          - { type: TargetObject, isVehicle: true, VehicleType: Gangster }
          - { type: BoxCollider, size: [0.3, 0.3, 0.3] }
)");
  // Marked as a wreck before the shot. Its centre lies on the bullet's way from the muzzle to Aim,
  // which passes z = 40 at about (0.25, 1.35), while the aiming ray at x = 0 misses its box.
  component<TargetObject>("/Level/Wreck").detonated = true;
  // The level gives the wreck no hit points of its own, so the starting value is read here and
  // compared after the bullet has passed.
  const float wreckHitPoints = targetHitPoints(*this, "/Level/Wreck");
  ASSERT_EQ(shootAt("/Level/Car"), &object("/Level/Car"));
  ASSERT_TRUE(stepUntil([&] { return followCam().parent() == nullptr; }));
  EXPECT_LE(targetHitPoints(*this, "/Level/Car"), 0);
  EXPECT_FLOAT_EQ(targetHitPoints(*this, "/Level/Wreck"), wreckHitPoints);
  EXPECT_DOUBLE_EQ(rt_.time().timeScale(), 0.15);  // the aftermath, circling the car
}

// ---- designer mistakes -------------------------------------------------------------------

TEST_F(BulletCamTest, WithoutAMuzzleTheShotIsDealtAtOnceAndLogged) {
  play(character(80));
  // Cleared after play(), so the component starts up complete and lacks its muzzle only when the
  // shot comes. The shot would otherwise be flown, as in CharacterRide; here the damage lands at
  // once and the kill is not lost.
  cam().Muzzle = nullptr;
  shootAt("/Level/Gangster");
  EXPECT_FLOAT_EQ(characterHitPoints(*this, "/Level/Gangster"), 0);
  EXPECT_FALSE(cam().goBullet);
  EXPECT_TRUE(rt_.log().contains("Rifle: FollowBulletCam cannot fly: no Muzzle"));
}

}  // namespace
}  // namespace sniper
