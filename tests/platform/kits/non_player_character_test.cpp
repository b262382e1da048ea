// Non-player characters: hunting and shooting the player, standing watch, patrolling.
#include "platform/kits/non_player_character.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "platform/kits/game_hooks.h"
#include "platform/kits/player_controller.h"

namespace sniper::kits {
namespace {

using engine::Vec3;

// The player at the origin; a character 20 units off along +z, and a two-point patrol route.
std::string scene(const std::string& npc) {
  // The npc text is spliced into an open YAML flow mapping, so it has to be a comma-separated list
  // of fields without a closing brace. The thug stands at y = 1 while the player and the waypoints
  // are at y = 0, which lets the tests see whether it keeps its own height.
  return R"(objects:
  - { name: Player, components: [{ type: PlayerController, hitPoints: 30 }] }
  - name: Route
    children:
      - { name: A, position: [10, 0, 20] }
      - { name: B, position: [10, 0, 30] }
  - name: Thug
    position: [0, 1, 20]
    components: [{ type: NonPlayerCharacter, )" +
         npc + " }]\n";
}

// Tests call load() first, since the other helpers dereference objects that exist only once the
// scene is added. load() also runs one frame, so a character has already acted for 1/60 of a
// second when a test gets it.
class NonPlayerCharacterTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;
  NonPlayerCharacter& load(const std::string& npc) {
    testing::addScene(rt_, scene(npc));
    rt_.step();
    return *rt_.findByPath("/Thug")->getComponent<NonPlayerCharacter>();
  }
  PlayerController& player() { return *rt_.findByPath("/Player")->getComponent<PlayerController>(); }
  Vec3 where() { return rt_.findByPath("/Thug")->transform().position(); }
  // Converts seconds to frames at 60 a second, rounded to the nearest: 0.95 gives 57 frames and
  // 0.1 gives 6.
  void seconds(double s) { rt_.runFrames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(NonPlayerCharacterTest, AHunterInRangeShootsThePlayerEveryIntervalUntilItDies) {
  int deaths = 0;
  gameHooks(rt_).playerDied = [&] { ++deaths; };
  load("huntPlayer: true, attackRange: 25, damage: 10, fireInterval: 1");
  // With the frame run by load() this makes 58 frames, short of the 60 in one interval, so the
  // first shot comes after a full interval and not on sight. Six more frames bring it, and the two
  // seconds after that bring the second and third: 30, 20, 10, 0.
  seconds(0.95);
  EXPECT_FLOAT_EQ(player().hitPoints(), 30);
  seconds(0.1);
  EXPECT_FLOAT_EQ(player().hitPoints(), 20);
  seconds(2);
  EXPECT_TRUE(player().dead());
  EXPECT_EQ(deaths, 1);
  EXPECT_NEAR(where().z, 20, 1e-4);  // it shoots from where it stands
  EXPECT_NEAR(rt_.findByPath("/Thug")->transform().forward().z, -1, 1e-4);  // facing the player
}

TEST_F(NonPlayerCharacterTest, AHunterOutOfRangeWalksUpOnItsOwnLevelThenShoots) {
  load("huntPlayer: true, attackRange: 10, speed: 5, fireInterval: 0.5");
  seconds(1);
  // One second at speed 5 covers 5 of the 20 units. The tolerance of 0.1 takes in the extra frame
  // from load(), about 0.083 units.
  EXPECT_NEAR(where().z, 15, 0.1);
  EXPECT_NEAR(where().y, 1, 1e-4);
  EXPECT_FLOAT_EQ(player().hitPoints(), 30);
  // The walk from 20 to 10 units takes two seconds in all, which leaves about one second for shots
  // at an interval of 0.5.
  seconds(2);
  EXPECT_NEAR(glm::length(where() - Vec3(0, 1, 0)), 10, 0.1);  // it stops at its range
  EXPECT_LT(player().hitPoints(), 30);
}

// The parameter is the field text given to load(), one way of keeping the character where it is.
class HeldInPlace : public NonPlayerCharacterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HeldInPlace, ItNeitherWalksNorShootsFromOutOfRange) {
  load(GetParam());
  seconds(3);
  EXPECT_NEAR(where().z, 20, 1e-4);
  EXPECT_FLOAT_EQ(player().hitPoints(), 30);
}

INSTANTIATE_TEST_SUITE_P(Ways, HeldInPlace,
                         ::testing::Values("huntPlayer: true, attackRange: 5, standWatch: true",
                                           "huntPlayer: true, attackRange: 5, stopped: true",
                                           "patrol: true, waypointGroup: /Route, standWatch: true",
                                           "patrol: true"),  // no waypoints to walk
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // The names go by position, so the cases must follow the order of the
                           // values above. A value added at the end would also get the default
                           // name, and googletest requires the names in a suite to be unique.
                           switch (info.index) {
                             case 0:
                               return std::string("HuntingWhileStandingWatch");
                             case 1:
                               return std::string("HuntingWhileStopped");
                             case 2:
                               return std::string("PatrollingWhileStandingWatch");
                             default:
                               return std::string("PatrollingWithoutWaypoints");
                           }
                         });

TEST_F(NonPlayerCharacterTest, SetSpeedWithTheStopFlagHoldsItUntilToldToGoAgain) {
  NonPlayerCharacter& npc = load("huntPlayer: true, attackRange: 5, speed: 5");
  npc.setSpeed(0, true);
  // Read after the stop rather than assumed to be 20, because the frame in load() may already have
  // moved the character.
  const float held = where().z;
  seconds(1);
  EXPECT_NEAR(where().z, held, 1e-4);
  npc.setSpeed(5, false);
  seconds(1);
  EXPECT_NEAR(where().z, held - 5, 0.1);
}

TEST_F(NonPlayerCharacterTest, TheFriendlySideNeverHunts) {
  // The range covers the player and the interval would allow many shots in two seconds, so it is
  // the faction that keeps the hit points at 30.
  load("faction: 1, huntPlayer: true, attackRange: 50, fireInterval: 0.1");
  seconds(2);
  EXPECT_FLOAT_EQ(player().hitPoints(), 30);
}

TEST_F(NonPlayerCharacterTest, APatrolWalksFromWaypointToWaypointRoundAndRound) {
  // Each leg is 10 units, a second at this speed (a turn at a waypoint costs a frame or two).
  load("patrol: true, waypointGroup: /Route, speed: 10");
  // The waypoints' x and z at the character's own height. Three legs of 10 units at speed 10 take
  // 180 frames, and the limit of 200 leaves 20 for the turns.
  const Vec3 stops[] = {{10, 1, 20}, {10, 1, 30}, {10, 1, 20}};
  size_t reached = 0;
  for (int frame = 0; frame < 200 && reached < 3; ++frame) {
    rt_.step();
    // A frame covers about 0.17 units, far more than the tolerance, so the character has to land
    // on a waypoint and not just pass it. The loop condition checks reached before this index is
    // used.
    if (glm::length(where() - stops[reached]) < 0.01f) ++reached;
    EXPECT_NEAR(where().y, 1, 1e-4);
  }
  EXPECT_EQ(reached, 3u);
}

TEST_F(NonPlayerCharacterTest, ADisabledCharacterDoesNothing) {
  NonPlayerCharacter& npc = load("huntPlayer: true, attackRange: 50, fireInterval: 0.1");
  // The single frame in load() is shorter than the 0.1 interval, so no shot has been fired before
  // the character is disabled.
  npc.setEnabled(false);
  seconds(2);
  EXPECT_FLOAT_EQ(player().hitPoints(), 30);
  EXPECT_EQ(&npc.lookPoint(), rt_.findByPath("/Thug"));  // no look point set: its own object
}

}  // namespace
}  // namespace sniper::kits
