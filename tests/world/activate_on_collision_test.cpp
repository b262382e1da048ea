// The wake-up zone: the player's entry wakes some of its objects, the exit puts them all to
// sleep, other visitors pass through, and one mission can switch it off.
#include "world/activate_on_collision.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <set>

#include "mission/quest_manager.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"

namespace sniper {
namespace {

// A zone around the origin with three sleeping objects, the player and a deer far outside.
struct WakeZone {
  // The seed is fixed here, when the runtime is built, so a test that wants another outcome of the
  // zone's random choice needs a new WakeZone.
  explicit WakeZone(uint64_t seed = 0) : rt_({.seed = seed}) {}

  // Both arguments are pasted as text into the zone's one-line YAML map: `objects` must be a
  // complete list, and `more` must begin with a comma to follow it.
  void load(const std::string& objects = "[/Scenery/A, /Scenery/B, /Scenery/C]", const std::string& more = "") {
    const std::string scene = R"(objects:
  - name: Zone
    components:
      - { type: SphereCollider, isTrigger: true, radius: 1 }
      - { type: ActivateOnCollision, activeDistance: 20, Objects: )" + objects + more + R"( }
  - name: Scenery
    children:
      - { name: A, active: false }
      - { name: B, active: false }
      - { name: C, active: false }
  - name: Player
    tag: Player
    position: [100, 0, 0]
    components:
      - { type: SphereCollider, radius: 0.5 }
      - { type: Rigidbody, isKinematic: true }
  - name: Deer
    position: [-100, 0, 0]
    components:
      - { type: SphereCollider, radius: 0.5 }
      - { type: Rigidbody, isKinematic: true }
)";
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "zone.yaml")) rt_.addRoot(std::move(root));
    // One frame runs before any check, because the zone takes its radius from activeDistance on
    // its first frame. The player and the deer stand 100 away meanwhile, outside a radius of 20.
    rt_.step();
  }

  // Moves a root object along x, then runs four frames so that physics has turned the move into an
  // entry or an exit before the caller looks at the zone.
  void place(const char* who, float x) {
    rt_.findByPath(std::string("/") + who)->transform().setPosition({x, 0, 0});
    rt_.runFrames(4);
  }
  bool awake(const char* name) { return rt_.findByPath(std::string("/Scenery/") + name)->activeSelf(); }
  // This and sphere() dereference what they find, so load() must come first.
  ActivateOnCollision& zone() { return *rt_.findByPath("/Zone")->getComponent<ActivateOnCollision>(); }
  physics::SphereCollider& sphere() { return *rt_.findByPath("/Zone")->getComponent<physics::SphereCollider>(); }

  engine::Runtime rt_;
};

class WakeZoneTest : public ::testing::Test, public WakeZone {};

// At 15 with a radius of 0.5 the player spans 14.5 to 15.5, so an entry proves that physics uses
// the new radius and not just that the field changed.
TEST_F(WakeZoneTest, TheFirstFrameGivesTheVolumeItsRadius) {
  load();
  EXPECT_FLOAT_EQ(sphere().radius, 20);
  place("Player", 15);  // inside 20, far outside the radius it had in the scene
  EXPECT_GE(zone().x, 1);
}

// Each seed gets its own zone instead of the fixture's. x is how many entries woke, counted from
// the front of the list: 1 means A, 2 means A and B.
TEST_F(WakeZoneTest, AZoneOfThreeWakesOneOrTwoAndPutsAllThreeToSleep) {
  std::set<int> counts;
  for (uint64_t seed = 0; seed < 12; ++seed) {
    WakeZone run(seed);
    run.load();
    run.place("Player", 0);
    const int x = run.zone().x;
    counts.insert(x);
    ASSERT_TRUE(x == 1 || x == 2) << x;
    EXPECT_TRUE(run.awake("A"));
    EXPECT_EQ(run.awake("B"), x == 2);
    EXPECT_FALSE(run.awake("C"));  // the last entry never wakes
    // With C on as well, the exit shows that the whole list is put to sleep, not just the x
    // entries the zone woke.
    run.rt_.findByPath("/Scenery/C")->setActive(true);  // woken by something else
    run.place("Player", 100);
    for (const char* name : {"A", "B", "C"}) EXPECT_FALSE(run.awake(name)) << name;
  }
  // Without this a zone that woke the same number for every seed would pass the loop.
  EXPECT_EQ(counts, (std::set<int>{1, 2}));
}

// The rule that the last entry stays asleep gives way when it is also the first.
TEST_F(WakeZoneTest, AOneEntryListWakesItsEntry) {
  load("[/Scenery/B]");
  place("Player", 0);
  EXPECT_EQ(zone().x, 1);
  EXPECT_TRUE(awake("B"));
}

// The exit is tried too, since it walks the same empty list.
TEST_F(WakeZoneTest, AnEmptyListIsLoggedAndWakesNothing) {
  load("[]");
  EXPECT_TRUE(rt_.log().contains("/Zone: ActivateOnCollision has no Objects to wake"));
  place("Player", 0);
  EXPECT_EQ(zone().x, 0);
  place("Player", 100);
  for (const char* name : {"A", "B", "C"}) EXPECT_FALSE(awake(name));
}

// The pair of colliders is ignored, not the zone switched off, so the player who comes after the
// deer must still be noticed.
TEST_F(WakeZoneTest, AnythingElseStayingInsideIsMadeToPassThrough) {
  load();
  place("Deer", 0);
  EXPECT_FALSE(awake("A"));
  auto& world = rt_.service<physics::PhysicsWorld>();
  EXPECT_TRUE(world.collisionIgnored(sphere(), *rt_.findByPath("/Deer")->getComponent<physics::SphereCollider>()));
  place("Player", 0);
  EXPECT_FALSE(world.collisionIgnored(sphere(), *rt_.findByPath("/Player")->getComponent<physics::SphereCollider>()));
}

// The first two fields go into the zone's settings; volumeOn is what the test expects of the
// collider.
struct MissionCase {
  bool stopCollision;
  int dontWorkInLevel;
  bool volumeOn;
};
// GoogleTest finds this by argument type, so it has to stay in the namespace of MissionCase.
void PrintTo(const MissionCase& c, std::ostream* os) {
  *os << "stopCollision: " << ::testing::PrintToString(c.stopCollision) << ", "
      << "dontWorkInLevel: " << ::testing::PrintToString(c.dontWorkInLevel) << ", "
      << "volumeOn: " << ::testing::PrintToString(c.volumeOn);
}

class InMission : public WakeZoneTest, public ::testing::WithParamInterface<MissionCase> {};

TEST_P(InMission, TheVolumeIsOffOnlyInTheConfiguredMission) {
  const MissionCase c = GetParam();
  auto mission = std::make_shared<QuestManager>();  // the running mission: number 4
  mission->currentQuest = 4;
  // The mission must be in place before load(), whose single frame already decides whether the
  // volume stays on.
  MissionEvents::ins(rt_) = mission;
  // With two entries A is the one that wakes, so its state depends on the volume alone and not on
  // the seed.
  load("[/Scenery/A, /Scenery/B]", ", stopCollision: " + std::string(c.stopCollision ? "true" : "false") +
                                        ", dontWorkInLevel: " + std::to_string(c.dontWorkInLevel));
  EXPECT_EQ(sphere().enabled(), c.volumeOn);
  place("Player", 0);
  EXPECT_EQ(awake("A"), c.volumeOn);
}

// Mission 4 is running. The volume goes off when stopCollision is set and the number matches; a
// different number (3) or a cleared flag leaves it on.
INSTANTIATE_TEST_SUITE_P(Missions, InMission,
                         ::testing::Values(MissionCase{true, 4, false}, MissionCase{true, 3, true}, MissionCase{false, 4, true}),
    [](const ::testing::TestParamInfo<MissionCase>& info) {
      return std::string(info.param.stopCollision ? "StopCollision" : "KeepCollision") + "OffInMission" +
             std::to_string(info.param.dontWorkInLevel);
    });

}  // namespace
}  // namespace sniper
