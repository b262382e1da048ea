// HealthBar1: an enemy's or the player's bar easing toward the hit points left.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/player_controller.h"
#include "platform/ui/image.h"
#include "view/health_bar1.h"

namespace sniper {
namespace {

using engine::Vec3;

class HealthBarTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;
  // Runs one frame after adding the scene, so the bar's start-up work is done before a test looks
  // at it.
  void load(const std::string& yaml) {
    testing::addScene(rt_, yaml);
    rt_.step();
  }
  float fill(const char* path) { return rt_.findByPath(path)->getComponent<ui::Image>()->fillAmount(); }
};

// The bar starts inactive, so seeing it active proves that the component switched it on. The
// camera is turned on two axes; with no rotation an untouched bar would already be parallel to the
// screen.
const char* const kEnemyWithBar = R"(objects:
  - { name: Camera, tag: MainCamera, rotation: [10, 30, 0], components: [{ type: Camera }] }
  - name: Thug
    components:
      - { type: CharacterDamage, hitPoints: 100 }
      - { type: HealthBar1, Health_GO: /Thug/Bar, _healthSlider: /Thug/Bar/Fill }
    children:
      - name: Bar
        active: false
        children: [{ name: Fill, components: [{ type: Image }] }]
)";

TEST_F(HealthBarTest, AnEnemysBarShowsAndStaysFullUntilTheFirstDamage) {
  load(kEnemyWithBar);
  EXPECT_TRUE(rt_.findByPath("/Thug/Bar")->activeSelf());
  rt_.runFrames(60);
  EXPECT_EQ(fill("/Thug/Bar/Fill"), 1);
  EXPECT_EQ(rt_.findByPath("/Thug")->getComponent<HealthBar1>()->_maxHealth, 100);
}

TEST_F(HealthBarTest, AtHalfHealthTheBarApproachesOneHalfEverMoreSlowly) {
  load(kEnemyWithBar);
  // 100 - 50.7 leaves 49.3, which is cut to 49 and shown as 0.49.
  rt_.findByPath("/Thug")->getComponent<kits::CharacterDamage>()->applyDamage(50.7f);
  float gap = fill("/Thug/Bar/Fill") - 0.49f;  // 49 whole hit points are shown
  for (int frame = 0; frame < 60; ++frame) {
    rt_.step();
    const float next = fill("/Thug/Bar/Fill") - 0.49f;
    // The first gap is 1 - 0.49 = 0.51, after one frame 0.4845. After 60 frames 0.51 x 0.95^60 is
    // about 0.023, inside the 0.03 allowed below but still above the goal, since the steps shrink
    // with the gap.
    EXPECT_NEAR(next, gap * 0.95f, 1e-5);  // 5% of the gap each frame
    gap = next;
  }
  EXPECT_NEAR(fill("/Thug/Bar/Fill"), 0.49f, 0.03);
  EXPECT_GT(fill("/Thug/Bar/Fill"), 0.49f);
  EXPECT_EQ(rt_.findByPath("/Thug")->getComponent<HealthBar1>()->_currentHealth, 49);
}

TEST_F(HealthBarTest, AnEnemysBarLiesParallelToTheScreen) {
  load(kEnemyWithBar);
  const engine::Transform& camera = rt_.findByPath("/Camera")->transform();
  const engine::Transform& bar = rt_.findByPath("/Thug/Bar")->transform();
  EXPECT_NEAR(glm::dot(bar.forward(), camera.forward()), 1, 1e-4);
  // Matching forward directions alone would still allow the bar to be rolled; the up directions
  // rule that out.
  EXPECT_NEAR(glm::dot(bar.up(), camera.up()), 1, 1e-4);
}

TEST_F(HealthBarTest, APlayersBarFollowsThePlayersHitPoints) {
  // With isPlayer the hit points come from the PlayerController: (200 - 150) / 200 = 0.25. The 300
  // frames leave the easing time to come within 0.001 of it.
  load(R"(objects:
  - name: Player
    components:
      - { type: PlayerController, hitPoints: 200, maximumHitPoints: 200 }
      - { type: HealthBar1, isPlayer: true, Health_GO: /Screen/Bar, _healthSlider: /Screen/Bar }
  - name: Screen
    children: [{ name: Bar, components: [{ type: Image }] }]
)");
  rt_.runFrames(10);
  EXPECT_EQ(fill("/Screen/Bar"), 1);
  rt_.findByPath("/Player")->getComponent<kits::PlayerController>()->applyDamage(150);
  rt_.runFrames(300);
  EXPECT_NEAR(fill("/Screen/Bar"), 0.25f, 1e-3);
}

TEST_F(HealthBarTest, ABarWithNothingToShowIsLogged) {
  load("objects: [{ name: Lone, components: [{ type: HealthBar1 }] }]");
  EXPECT_TRUE(rt_.log().contains("/Lone: HealthBar1 has no CharacterDamage"));
  // Goes on running without a bar or a source of hit points; the frames must pass without a crash.
  rt_.runFrames(5);
}

}  // namespace
}  // namespace sniper
