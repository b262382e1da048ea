// Delayed activation: a level's prepared enemies and vehicles come on one by one once play
// starts, with their behaviour or their role.
#include "world/active_enemy_after_time.h"

#include <gtest/gtest.h>

#include "platform/kits/non_player_character.h"
#include "world/target_object.h"
#include "world_fixture.h"
#include "support/case_printer.h"

namespace sniper {
namespace {

// The indent is part of the YAML: these entries become children of /Level, so they must line up
// with whatever is joined to them, such as kVehicles.
const char* const kFourEnemies = R"(      - { name: E0, active: false, components: [{ type: NonPlayerCharacter }] }
      - { name: E1, active: false, components: [{ type: NonPlayerCharacter }] }
      - { name: E2, active: false, components: [{ type: NonPlayerCharacter }] }
      - { name: E3, active: false, components: [{ type: NonPlayerCharacter }] }
)";

// Vehicles: innocent, enemy, one without a target, enemy.
const char* const kVehicles = R"(      - name: V0
        active: false
        components: [{ type: TargetObject, isVehicle: true, ArrowHead: /Level/V0/Arrow }]
        children: [{ name: Arrow, active: false }]
      - name: V1
        active: false
        components: [{ type: TargetObject, isVehicle: true, ArrowHead: /Level/V1/Arrow }]
        children: [{ name: Arrow, active: false }]
      - { name: V2, active: false }
      - name: V3
        active: false
        components: [{ type: TargetObject, isVehicle: true }]
)";

// The order matches kVehicles, and the tests count turns by it: V2 is listed like the others but
// has no TargetObject, which is what makes its turn special.
const char* const kVehicleList =
    "[{ VehicleGO: /Level/V0, IsInnocent: true }, { VehicleGO: /Level/V1, IsInnocent: false }, "
    "{ VehicleGO: /Level/V2, IsInnocent: false }, { VehicleGO: /Level/V3, IsInnocent: false }]";

class ActiveEnemyAfterTimeTest : public testing::WorldTest {
 protected:
  // Looks the component up on each call, so it can be used once load() has built the level.
  ActiveEnemyAfterTime& activator() { return component<ActiveEnemyAfterTime>("/Level"); }
  kits::NonPlayerCharacter& npc(const std::string& name) { return component<kits::NonPlayerCharacter>("/Level/" + name); }
  // Takes names without their path and adds one for each that is active under /Level.
  int activeCount(const std::vector<std::string>& names) {
    int n = 0;
    for (const std::string& name : names) n += active("/Level/" + name);
    return n;
  }
};

// The parameter is true for vehicles and false for enemies.
class EveryActivetime : public ActiveEnemyAfterTimeTest, public ::testing::WithParamInterface<bool> {};

// With Activetime 3 and four entries they come at 3, 6, 9 and 12 s after play starts, however
// long the briefing was open; later calls change nothing.
TEST_P(EveryActivetime, OneEntryComesOnCountingFromTheStartOfPlay) {
  const bool vehicles = GetParam();
  // Both lists are filled in either case, so UseForVehicles alone decides which of them is worked
  // through.
  levelComponents_ = std::string("[{ type: ActiveEnemyAfterTime, Activetime: 3, UseForVehicles: ") +
                     (vehicles ? "true" : "false") + ", Enemy: [/Level/E0, /Level/E1, /Level/E2, /Level/E3], Vehicles: " +
                     kVehicleList + " }]";
  load(std::string(kFourEnemies) + kVehicles);
  EXPECT_FALSE(activator().enabled());  // the mission controller holds it until play
  // Five seconds is longer than one Activetime, so a timer that ran during the briefing would
  // bring the first entry on too early and fail the first check below.
  advance(5);  // the briefing is read
  qm().StartGame();
  const std::vector<std::string> names =
      vehicles ? std::vector<std::string>{"V0", "V1", "V2", "V3"} : std::vector<std::string>{"E0", "E1", "E2", "E3"};
  // Each round adds 2.9 + 0.1 = 3 s and looks just before and at the turn, which pins the moment
  // down to a tenth of a second.
  for (int k = 1; k <= 4; ++k) {
    advance(2.9);
    EXPECT_EQ(activeCount(names), k - 1) << "before " << 3 * k << " s";
    // V2 comes on at 9 s but the cursor stays on it. The turn at 12 s merely steps past it, so the
    // count is still 3, and V3 comes on at 15 s.
    advance(0.1);
    // The vehicle without a target costs one more turn.
    EXPECT_EQ(activeCount(names), vehicles && k == 4 ? 3 : k) << "at " << 3 * k << " s";
  }
  // Long enough for V3's late turn and for several more after the list has run out, which must
  // leave the cursor at 4.
  advance(30);
  EXPECT_EQ(activeCount(names), 4);
  EXPECT_EQ(vehicles ? activator().j : activator().i, 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryActivetime, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Vehicles" : "Enemies"); });

using ::sniper::testing::PrintTo;  // cases print as their names

// The two strings are pieces of YAML pasted into the components' maps; the last four fields are
// the enemy's expected settings after it is activated.
struct FlagCase {
  const char* name;
  const char* activator;  // the activator's behaviour flags
  const char* enemy;      // the enemy's own settings
  bool hunt;
  float range;
  bool patrol;
  bool watch;
};

class AnActivatedEnemy : public ActiveEnemyAfterTimeTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(AnActivatedEnemy, GetsTheBehaviourTheActivatorSets) {
  const FlagCase c = GetParam();
  levelComponents_ = std::string("[{ type: ActiveEnemyAfterTime, Activetime: 3, Enemy: [/Level/E0], ") + c.activator + " }]";
  // Route is built in every case, though just one case names it as its waypointGroup. Its child P
  // gives the group a point.
  load(std::string("      - { name: E0, active: false, components: [{ type: NonPlayerCharacter, ") + c.enemy +
       " }] }\n      - { name: Route, children: [{ name: P }] }\n");
  // Called directly, so the case depends neither on the timer nor on play having started.
  activator().SpawnHuman();
  ASSERT_TRUE(active("/Level/E0"));
  EXPECT_EQ(npc("E0").huntPlayer(), c.hunt);
  EXPECT_EQ(npc("E0").attackRange(), c.range);
  EXPECT_EQ(npc("E0").patrol(), c.patrol);
  EXPECT_EQ(npc("E0").standWatch(), c.watch);
}

// The enemy often starts with the opposite setting, so a pass shows the activator changed it.
// WalkOnWP also cuts the range from 30 to 1. With all flags set StayStill beats WalkOnWP, so the
// range stays 30 and there is no patrol, while HuntPlayer still applies.
INSTANTIATE_TEST_SUITE_P(
    Flags, AnActivatedEnemy,
    ::testing::Values(FlagCase{"HuntPlayer", "HuntPlayer: true", "attackRange: 30", true, 30, false, false},
                       // Beside the player, a guard keeps its own range.
                      FlagCase{"StayStill", "StayStill: true", "attackRange: 30, patrol: true", false, 30, false, true},
                      FlagCase{"WalkOnWaypoints", "WalkOnWP: true", "attackRange: 30, standWatch: true", false, 1, true, false},
                      FlagCase{"AllFlags", "StayStill: true, WalkOnWP: true, HuntPlayer: true", "attackRange: 30", true, 30, false, true},
                      // Without flags, an enemy with a waypoint group patrols it...
                      FlagCase{"NoFlagsWithWaypointGroup", "HuntPlayer: false", "attackRange: 30, standWatch: true, waypointGroup: /Level/Route", false, 30,
                               true, false},
                      // ...and one without keeps its own settings.
                      FlagCase{"NoFlagsWithoutWaypointGroup", "HuntPlayer: false", "attackRange: 30, patrol: true, standWatch: true", false, 30, true, true}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// The `~` is a YAML null, an empty place in the list. Each call handles one entry: E0 is already
// active and the null has nothing to wake, yet both move the cursor on, so E1 waits for the third
// call.
TEST_F(ActiveEnemyAfterTimeTest, AnActiveOrAbsentEntryKeepsItsSettingsAndUsesUpItsTurn) {
  levelComponents_ = "[{ type: ActiveEnemyAfterTime, StayStill: true, Enemy: [/Level/E0, ~, /Level/E1] }]";
  load(R"(      - { name: E0, components: [{ type: NonPlayerCharacter, attackRange: 30 }] }
      - { name: E1, active: false, components: [{ type: NonPlayerCharacter, attackRange: 30 }] }
)");
  activator().SpawnHuman();
  EXPECT_EQ(activator().i, 1);
  EXPECT_EQ(npc("E0").attackRange(), 30);
  // StayStill would have made E0 stand watch, so false here shows that an enemy already active is
  // left alone.
  EXPECT_FALSE(npc("E0").standWatch());
  activator().SpawnHuman();
  EXPECT_EQ(activator().i, 2);
  EXPECT_FALSE(active("/Level/E1"));
  activator().SpawnHuman();
  EXPECT_TRUE(active("/Level/E1"));
  EXPECT_TRUE(npc("E1").standWatch());
  EXPECT_EQ(npc("E1").attackRange(), 30);
}

// Distances are measured from the origin: Near at 10 is within its range of 30 and keeps it, while
// Far at 100 is not and gets 100 times kGuardReach.
TEST_F(ActiveEnemyAfterTimeTest, AGuardReachesThePlayerFromWhereItStands) {
  levelComponents_ = "[{ type: ActiveEnemyAfterTime, StayStill: true, Enemy: [/Level/Near, /Level/Far] }]";
  load(R"(      - { name: Near, active: false, position: [0, 0, 10], components: [{ type: NonPlayerCharacter, attackRange: 30 }] }
      - { name: Far, active: false, position: [0, 0, 100], components: [{ type: NonPlayerCharacter, attackRange: 30 }] }
)");
  activator().SpawnHuman();
  activator().SpawnHuman();
  EXPECT_EQ(npc("Near").attackRange(), 30);  // its own range already covers the player
  EXPECT_FLOAT_EQ(npc("Far").attackRange(), 100 * ActiveEnemyAfterTime::kGuardReach);
}

// The first two calls bring on V0 and V1, whose roles come from IsInnocent in the list. The marker
// follows from the role, so it is checked after the targets have run a frame.
TEST_F(ActiveEnemyAfterTimeTest, VehiclesBecomeInnocentWithoutAMarkerOrEnemiesWithOne) {
  levelComponents_ = std::string("[{ type: ActiveEnemyAfterTime, UseForVehicles: true, Vehicles: ") + kVehicleList + " }]";
  load(kVehicles);
  ActiveEnemyAfterTime& a = activator();
  a.SpawnVehicles();
  a.SpawnVehicles();
  rt_.step();  // the targets' first frames
  EXPECT_EQ(component<TargetObject>("/Level/V0").VehicleType, NPCType::Innocent);
  EXPECT_FALSE(active("/Level/V0/Arrow"));
  EXPECT_EQ(component<TargetObject>("/Level/V1").VehicleType, NPCType::Gangster);
  EXPECT_TRUE(active("/Level/V1/Arrow"));
  a.SpawnVehicles();  // V2 comes on, but without a target the cursor stays
  EXPECT_TRUE(active("/Level/V2"));
  EXPECT_EQ(a.j, 2);
  // V2 is active by now, so this call does nothing but move the cursor from 2 to 3; V3 has to wait
  // for the next one.
  a.SpawnVehicles();
  EXPECT_EQ(a.j, 3);
  EXPECT_FALSE(active("/Level/V3"));
  // V3 has a target but no ArrowHead, and a missing marker must not stop it from coming on or the
  // cursor from reaching 4.
  a.SpawnVehicles();
  EXPECT_TRUE(active("/Level/V3"));
  EXPECT_EQ(a.j, 4);
}

// `limit` is a piece of YAML for the activator, and `activated` the number of enemies expected on
// at the end.
struct RandomCase {
  const char* limit;
  int activated;
};
// Stands beside RandomCase so that GoogleTest finds it by argument type and failures show the
// fields by name.
void PrintTo(const RandomCase& c, std::ostream* os) {
  *os << "limit: " << ::testing::PrintToString(c.limit) << ", "
      << "activated: " << ::testing::PrintToString(c.activated);
}

class RandomActivation : public ActiveEnemyAfterTimeTest, public ::testing::WithParamInterface<RandomCase> {};

// With 200 calls for four enemies, many draws come after the limit is reached or can land on one
// already on. Neither may raise i, which has to equal the number of active enemies.
TEST_P(RandomActivation, StopsAtItsLimit) {
  levelComponents_ = std::string("[{ type: ActiveEnemyAfterTime, Enemy: [/Level/E0, /Level/E1, /Level/E2, /Level/E3], ") +
                     GetParam().limit + " }]";
  load(kFourEnemies);
  for (int call = 0; call < 200; ++call) activator().RandomSpawn();
  EXPECT_EQ(activeCount({"E0", "E1", "E2", "E3"}), GetParam().activated);
  EXPECT_EQ(activator().i, GetParam().activated);
  // E_Max ends as the limit in force: maxEnemy (2) when limited, the length of the list (4) when
  // not.
  EXPECT_EQ(activator().E_Max, GetParam().activated);
}

// maxEnemy is 2 in both cases, so the second shows that it is ignored while LimitEnemies is false.
INSTANTIATE_TEST_SUITE_P(Limits, RandomActivation,
                         ::testing::Values(RandomCase{"LimitEnemies: true, maxEnemy: 2", 2},
                                           RandomCase{"LimitEnemies: false, maxEnemy: 2", 4}),
    [](const ::testing::TestParamInfo<RandomCase>& info) {
      // Names are made from the start of the text, so another case with the same LimitEnemies
      // value would get a duplicate name, which GoogleTest rejects.
      return std::string(std::string_view(info.param.limit).starts_with("LimitEnemies: true") ? "Limited" : "Unlimited");
    });

// maxEnemy is 3 while the list is left out, so the limit alone would allow a draw. The empty list
// has to be noticed before an entry is picked, and the cursor stays at 0.
TEST_F(ActiveEnemyAfterTimeTest, RandomActivationWithoutEnemiesIsLogged) {
  levelComponents_ = "[{ type: ActiveEnemyAfterTime, LimitEnemies: true, maxEnemy: 3 }]";
  load("");
  activator().RandomSpawn();
  EXPECT_TRUE(rt_.log().contains("/Level: ActiveEnemyAfterTime has no Enemy to choose from"));
  EXPECT_EQ(activator().i, 0);
}

}  // namespace
}  // namespace sniper
