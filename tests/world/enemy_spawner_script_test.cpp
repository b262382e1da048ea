// Enemy spawning: five copies of the first template on the ground near the player, one every
// few seconds; and the ground probe below a point.
#include "world/enemy_spawner_script.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "world/detect_ground.h"

namespace sniper {
namespace {

using engine::Vec3;

// The player at (10, 0, 10) on ground whose top is at y 0, and two enemy templates.
std::string scene(const std::string& spawner, const std::string& ground = "position: [0, -0.5, 0]") {
  // Both arguments are pasted into the YAML. The ground text sits at property level, so a second
  // line in it must bring its own four spaces of indentation. By default the ground box, 1 high
  // and centred at -0.5, has its top at 0.
  return R"(objects:
  - { name: Player, tag: Player, position: [10, 0, 10] }
  - name: Ground
    )" + ground + R"(
    components: [{ type: BoxCollider, size: [2000, 1, 2000] }]
  - name: Templates
    active: false
    children:
      - { name: Thug A, rotation: [0, 45, 0] }
      - { name: Thug B }
  - name: Spawner
    components:
      - )" + spawner + "\n";
}

// The second template is there to show that it is not used: copies are looked for under both
// names.
const char* const kTwoTemplates =
    "{ type: EnemySpawnerScript, enemyToSpawn: [{ Enemies: [/Templates/Thug A, /Templates/Thug B], Radius: 80, delay: 2 }] }";

class EnemySpawnerTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;

  // Searches the roots only, so the templates, which are children of an inactive object, are not
  // mistaken for copies.
  std::vector<engine::GameObject*> spawned(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (const auto& root : rt_.roots())
      if (root->name() == name) out.push_back(root);
    return out;
  }
  // Steps whole frames until the clock reaches the target. Taking off 1e-9 keeps rounding in the
  // summed frame times from costing an extra frame.
  void advance(double seconds) {
    const double end = rt_.time().time() + seconds - 1e-9;
    while (rt_.time().time() < end) rt_.step();
  }
};

TEST_F(EnemySpawnerTest, TwoTemplatesGiveFiveCopiesOfTheFirstOneEveryDelay) {
  testing::addScene(rt_, scene(kTwoTemplates));
  rt_.step();
  // Each round covers one delay of 2 seconds, looking just before and right at its end. At k = 1
  // there are no copies after 1.9 seconds and one after 2, so the first copy waits for a full
  // delay too.
  for (size_t k = 1; k <= 5; ++k) {
    advance(1.9);
    EXPECT_EQ(spawned("Thug A").size(), k - 1);
    advance(0.1);
    EXPECT_EQ(spawned("Thug A").size(), k);
  }
  // Time enough for ten more delays, so a count still at five shows that the spawner has stopped.
  advance(20);
  EXPECT_EQ(spawned("Thug A").size(), 5u);
  EXPECT_TRUE(spawned("Thug B").empty());
}

// The bounds are offsets from the player on x and z separately, both positive, which is what keeps
// the copies in one quadrant. The radius and 50 are the two ends in whichever order fits: 80 gives
// 50 to 80, and 30 gives 30 to 50.
struct OffsetCase {
  float radius;
  float low;
  float high;
};
void PrintTo(const OffsetCase& c, std::ostream* os) {
  *os << "radius: " << ::testing::PrintToString(c.radius) << ", "
      << "low: " << ::testing::PrintToString(c.low) << ", "
      << "high: " << ::testing::PrintToString(c.high);
}

class SpawnPoints : public EnemySpawnerTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(SpawnPoints, LieOnTheGroundInOneQuadrantWithinTheOffsets) {
  const OffsetCase c = GetParam();
  testing::addScene(rt_, scene("{ type: EnemySpawnerScript, enemyToSpawn: [{ Enemies: [/Templates/Thug A], Radius: " +
                               std::to_string(c.radius) + ", delay: 0.5 }] }"));
  // Five copies half a second apart need 2.5 seconds, so all are out by 3.
  advance(3);
  const auto copies = spawned("Thug A");
  ASSERT_EQ(copies.size(), 5u);
  for (const engine::GameObject* copy : copies) {
    const Vec3 p = copy->transform().position();
    EXPECT_NEAR(p.y, 0, 0.05);  // the physics world reports a wide surface within a few hundredths
    // The player stands at 10 on both axes, so subtracting 10 gives the offset; the 1e-3 absorbs
    // float rounding at the ends.
    EXPECT_GE(p.x - 10, c.low - 1e-3);
    EXPECT_LE(p.x - 10, c.high + 1e-3);
    EXPECT_GE(p.z - 10, c.low - 1e-3);
    EXPECT_LE(p.z - 10, c.high + 1e-3);
    EXPECT_NEAR(copy->transform().eulerAngles().y, 45, 1e-3);  // the template's own rotation
  }
}

INSTANTIATE_TEST_SUITE_P(Radii, SpawnPoints, ::testing::Values(OffsetCase{80, 50, 80}, OffsetCase{30, 30, 50}),
    [](const ::testing::TestParamInfo<OffsetCase>& info) {
      return "Radius" + std::to_string(static_cast<int>(info.param.radius));
    });

TEST_F(EnemySpawnerTest, UnderHighTerrainAnEnemyAppearsAtTheCandidatePoint) {
  // The ground's top stands 100 units above the player: the probe starts inside it.
  testing::addScene(rt_, scene("{ type: EnemySpawnerScript, enemyToSpawn: [{ Enemies: [/Templates/Thug A], Radius: 60, delay: 0.1 }] }",
                               "position: [0, 50, 0]\n    scale: [1, 100, 1]"));
  advance(0.2);
  const auto copies = spawned("Thug A");
  ASSERT_EQ(copies.size(), 1u);
  // The probe found no surface to bring the point down to, so the copy keeps the height it was
  // first given.
  EXPECT_NEAR(copies.front()->transform().position().y, EnemySpawnerScript::kDropHeight, 1e-3);
}

TEST_F(EnemySpawnerTest, AWakeUpZoneUnderTheSpawnPointsDoesNotHoldTheEnemiesUp) {
  // A wide trigger 10 units above the ground covers the whole spawn quadrant.
  std::string level = scene("{ type: EnemySpawnerScript, enemyToSpawn: [{ Enemies: [/Templates/Thug A], Radius: 80, delay: 0.5 }] }");
  // The zone spans 25 to 125 on x and z and 9 to 11 in height. With a radius of 80 the spawn
  // points lie between 60 and 90 on each axis, so each probe passes through it on its way down.
  level += R"(  - name: Wake-up Zone
    position: [75, 10, 75]
    components: [{ type: BoxCollider, size: [100, 2, 100], isTrigger: true }]
)";
  testing::addScene(rt_, level);
  advance(3);
  const auto copies = spawned("Thug A");
  ASSERT_EQ(copies.size(), 5u);
  // A probe that stopped at the trigger would leave the copies at about 11 instead of 0.
  for (const engine::GameObject* copy : copies) EXPECT_NEAR(copy->transform().position().y, 0, 0.05);
}

TEST_F(EnemySpawnerTest, AMissingTemplateListIsADesignerErrorNamingTheSpawner) {
  // Covers two ways of having no template: an entry whose list is empty, and no entry at all.
  for (const char* spawner : {"{ type: EnemySpawnerScript, enemyToSpawn: [{ Enemies: [], Radius: 60 }] }",
                              "{ type: EnemySpawnerScript, enemyToSpawn: [] }"}) {
    // A fresh runtime for each scene keeps the first one's log message from satisfying the second
    // check.
    engine::Runtime rt;
    testing::addScene(rt, scene(spawner));
    rt.runFrames(600);
    EXPECT_TRUE(rt.log().contains("/Spawner: EnemySpawnerScript has no enemy templates")) << spawner;
  }
}

TEST_F(EnemySpawnerTest, WithoutAPlayerNothingIsSpawned) {
  // The template is valid here, so the missing player is the only reason for nothing to appear.
  testing::addScene(rt_, R"(objects:
  - name: Templates
    active: false
    children: [{ name: Thug A }]
  - name: Spawner
    components: [{ type: EnemySpawnerScript, enemyToSpawn: [{ Enemies: [/Templates/Thug A], Radius: 60 }] }]
)");
  advance(12);
  EXPECT_TRUE(rt_.log().contains("/Spawner: EnemySpawnerScript finds no Player"));
  EXPECT_TRUE(spawned("Thug A").empty());
}

TEST_F(EnemySpawnerTest, TheGroundProbeFindsTheFirstSurfaceBelowAndSkipsIgnoredLayersAndTriggers) {
  testing::addScene(rt_, R"(objects:
  - { name: Ground, position: [0, -0.5, 0], components: [{ type: BoxCollider, size: [100, 1, 100] }] }
  - { name: Roof, position: [0, 10, 0], components: [{ type: BoxCollider, size: [4, 1, 4] }] }
  - { name: Cloud, layer: 2, position: [20, 10, 0], components: [{ type: BoxCollider, size: [4, 1, 4] }] }
  - { name: Zone, position: [-20, 10, 0], components: [{ type: SphereCollider, radius: 3, isTrigger: true }] }
)");
  // The roof is 1 high and centred at 10, so its top is at 10.5. The next two probes pass the
  // cloud, on layer 2, and the trigger zone, and end on the ground at 0.
  EXPECT_NEAR(world::groundBelow(rt_, {0, 30, 0}).y, 10.5f, 1e-3);
  EXPECT_NEAR(world::groundBelow(rt_, {20, 30, 0}).y, 0, 1e-3);
  EXPECT_NEAR(world::groundBelow(rt_, {-20, 30, 0}).y, 0, 1e-3);
  // The ground reaches only to x 50, so nothing lies below this point and the probe returns it
  // unchanged, which is why exact equality holds.
  const Vec3 nowhere{500, 30, 0};
  EXPECT_EQ(world::groundBelow(rt_, nowhere), nowhere);
}

}  // namespace
}  // namespace sniper
