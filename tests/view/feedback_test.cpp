// Feedback: health bars easing toward the hit points left, the decaying shake, and hit sounds
// chosen by the name of what was struck.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/player_controller.h"
#include "platform/media/audio_log.h"
#include "platform/media/sound_clip.h"
#include "platform/ui/image.h"
#include "view/health_bar1.h"
#include "view/shake_object.h"
#include "view/sound_manager.h"

namespace sniper {
namespace {

using engine::Vec3;

// ---- health bars -------------------------------------------------------------------------

class HealthBarTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;
  // Includes one frame, so the components have started before a test looks at them.
  void load(const std::string& yaml) {
    testing::addScene(rt_, yaml);
    rt_.step();
  }
  float fill(const char* path) { return rt_.findByPath(path)->getComponent<ui::Image>()->fillAmount(); }
};

// The bar begins inactive so that a test can see the component switch it on, and the camera is
// tilted and turned so that an unrotated bar would not pass for one facing the screen.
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
  // Exact equality is intended: with no damage there is no gap to ease, so the fill must not drift
  // in 60 frames.
  EXPECT_EQ(fill("/Thug/Bar/Fill"), 1);
  EXPECT_EQ(rt_.findByPath("/Thug")->getComponent<HealthBar1>()->_maxHealth, 100);
}

TEST_F(HealthBarTest, AtHalfHealthTheBarApproachesOneHalfEverMoreSlowly) {
  load(kEnemyWithBar);
  rt_.findByPath("/Thug")->getComponent<kits::CharacterDamage>()->applyDamage(50.7f);
  // 100 - 50.7 leaves 49.3, cut to 49, so the target is 49 / 100 and the first gap is 0.51.
  float gap = fill("/Thug/Bar/Fill") - 0.49f;  // 49 whole hit points are shown
  for (int frame = 0; frame < 60; ++frame) {
    rt_.step();
    const float next = fill("/Thug/Bar/Fill") - 0.49f;
    EXPECT_NEAR(next, gap * 0.95f, 1e-5);  // 5% of the gap each frame
    gap = next;
  }
  // After 60 frames the gap is 0.51 * 0.95^60, about 0.023: within the tolerance but still above
  // the target, as the next check requires.
  EXPECT_NEAR(fill("/Thug/Bar/Fill"), 0.49f, 0.03);
  EXPECT_GT(fill("/Thug/Bar/Fill"), 0.49f);
  EXPECT_EQ(rt_.findByPath("/Thug")->getComponent<HealthBar1>()->_currentHealth, 49);
}

TEST_F(HealthBarTest, AnEnemysBarLiesParallelToTheScreen) {
  load(kEnemyWithBar);
  const engine::Transform& camera = rt_.findByPath("/Camera")->transform();
  const engine::Transform& bar = rt_.findByPath("/Thug/Bar")->transform();
  // Forward alone would allow the bar to be rolled about the viewing axis; comparing up as well
  // rules that out.
  EXPECT_NEAR(glm::dot(bar.forward(), camera.forward()), 1, 1e-4);
  EXPECT_NEAR(glm::dot(bar.up(), camera.up()), 1, 1e-4);
}

TEST_F(HealthBarTest, APlayersBarFollowsThePlayersHitPoints) {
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
  // 50 of 200 hit points are left. Easing by 5% a frame would shrink the gap of 0.75 to less than
  // a millionth in 300 frames.
  rt_.runFrames(300);
  EXPECT_NEAR(fill("/Screen/Bar"), 0.25f, 1e-3);
}

TEST_F(HealthBarTest, ABarWithNothingToShowIsLogged) {
  load("objects: [{ name: Lone, components: [{ type: HealthBar1 }] }]");
  EXPECT_TRUE(rt_.log().contains("/Lone: HealthBar1 has no CharacterDamage"));
  // Nothing is checked after this: the frames show that updating without a source of hit points
  // does not crash.
  rt_.runFrames(5);
}

// ---- shake -------------------------------------------------------------------------------

class ShakeTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;
  // `fields` is pasted inside the component's braces, so it must be empty or begin with a comma.
  // The object starts turned by 90 degrees, so jitter around the identity rotation would be
  // noticed.
  ShakeObject& load(const std::string& fields = "") {
    testing::addScene(rt_, "objects: [{ name: Cam, rotation: [0, 90, 0], components: [{ type: ShakeObject" + fields + " }] }]");
    rt_.step();
    return *rt_.findByPath("/Cam")->getComponent<ShakeObject>();
  }
  engine::Quat rotation() { return rt_.findByPath("/Cam")->transform().rotation(); }
};

TEST_F(ShakeTest, ItJittersAroundTheSavedRotationAndStopsWhenTheIntensityIsUsedUp) {
  ShakeObject& shake = load();
  const engine::Quat origin = rotation();
  rt_.runFrames(10);
  EXPECT_EQ(rotation(), origin);  // idle until told
  shake.Shake();
  bool moved = false;
  for (int frame = 0; frame < 150; ++frame) {
    // Read before the step because the step lowers the intensity.
    const float limit = 0.1f * shake.temp_shake_intensity;
    rt_.step();
    const engine::Quat q = rotation();
    // Gathered over all frames, as one random offset might happen to be negligible.
    moved = moved || q != origin;
    // Each component strays by at most a tenth of the intensity (before normalising).
    EXPECT_GT(std::abs(glm::dot(q, origin)), 1 - 4 * limit - 1e-3f);
  }
  EXPECT_TRUE(moved);
  EXPECT_LE(shake.temp_shake_intensity, 1e-4f);  // 0.3 less 0.002 a frame for 150 frames
  const engine::Quat last = rotation();
  rt_.runFrames(30);
  EXPECT_EQ(rotation(), last);  // the last shaken rotation stays
}

TEST_F(ShakeTest, ItStopsAtItsDuration) {
  ShakeObject& shake = load(", ShakeDuration: 0.5");
  shake.Shake();
  // 30 frames at 60 a second are exactly the 0.5 seconds of the duration.
  rt_.runFrames(30);
  const engine::Quat last = rotation();
  EXPECT_NEAR(shake.currentTime, 0.5f, 1e-4);
  rt_.runFrames(10);
  EXPECT_EQ(rotation(), last);
  // About 0.3 - 30 * 0.002 = 0.24 is left, so the duration ended the shake and not the decay.
  EXPECT_GT(shake.temp_shake_intensity, 0.2f);
}

TEST_F(ShakeTest, ANewShakeStartsFromTheCurrentRotationAtFullIntensity) {
  ShakeObject& shake = load();
  shake.Shake();
  // Leaves about 0.22 of the intensity, so the second call interrupts a shake still under way.
  rt_.runFrames(40);
  rt_.findByPath("/Cam")->transform().setEulerAngles({0, 180, 0});
  shake.Shake();
  EXPECT_FLOAT_EQ(shake.temp_shake_intensity, 0.3f);
  EXPECT_EQ(shake.currentTime, 0);
  const engine::Quat now = rotation();
  // The saved rotation is ordered x, y, z, w, hence index 1 for y and 3 for w.
  EXPECT_NEAR(shake.originRotation[1], now.y, 1e-6);
  EXPECT_NEAR(shake.originRotation[3], now.w, 1e-6);
  rt_.step();
  // One frame of jitter stays close to the new rotation. Around the old one, 90 degrees away, the
  // dot product would be near cos 45 = 0.71.
  EXPECT_GT(std::abs(glm::dot(rotation(), now)), 0.99f);
}

// ---- hit sounds --------------------------------------------------------------------------

class SoundManagerTest : public ::testing::Test {
 protected:
  // Registered before load(), whose scene refers to the clips by name.
  SoundManagerTest() {
    for (const char* clip : {"Wood", "Metal", "Grass", "Tree", "Building", "Car"})
      rt_.assets().add(std::make_shared<media::SoundClip>(clip));
  }
  SoundManager& load() {
    testing::addScene(rt_, R"(objects:
  - name: Sounds
    components:
      - { type: AudioSource }
      - { type: SoundManager, MetalSound: Metal, WoodSound: Wood, GrassSound: Grass, TreeSound: Tree,
          BuildingHitSound: Building, CarHitSound: Car }
)");
    rt_.step();
    return *SoundManager::ins(rt_);
  }
  // The clip of the only sound played so far, or "" when none was.
  std::string played() {
    const auto& plays = rt_.service<media::AudioLog>().plays();
    return plays.empty() ? "" : plays.back().clip;
  }
  engine::Runtime rt_;
};

// An empty clip means that the name must produce no sound.
struct SoundCase {
  const char* name;
  const char* clip;
};

class HitSound : public SoundManagerTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(HitSound, IsChosenByTheFirstGroupTheNameMentions) {
  load().PlaySound(GetParam().name);
  EXPECT_EQ(played(), GetParam().clip) << GetParam().name;
  // Tests the first character, so the log's last entry is read only when a sound was expected; the
  // log is empty otherwise.
  if (*GetParam().clip) {
    EXPECT_TRUE(rt_.service<media::AudioLog>().plays().back().oneShot);
  }
}

// The order of the groups shows where a name fits two: "Crate Cube" gives Wood although "Crate"
// alone gives Metal, and "palm tree" gives Grass, not Tree.
INSTANTIATE_TEST_SUITE_P(Names, HitSound,
                         ::testing::Values(SoundCase{"Crate Cube", "Wood"}, SoundCase{"Park Bench 2", "Wood"},
                                           SoundCase{"Crate", "Metal"}, SoundCase{"StreetLight_04", "Metal"},
                                           SoundCase{"palm tree", "Grass"}, SoundCase{"Old Building", "Building"},
                                           SoundCase{"Vehicle Bus", "Car"}, SoundCase{"crate", ""},  // case matters
                                           SoundCase{"Rock", ""}));

TEST_F(SoundManagerTest, AGroupWithoutItsClipPlaysNothingRatherThanALaterGroup) {
  SoundManager& sounds = load();
  // "Crate Cube" also contains the Metal group's "Crate", so silence shows that the search ends at
  // the first matching group even when its clip is null.
  sounds.WoodSound = nullptr;
  sounds.PlaySound("Crate Cube");
  EXPECT_EQ(played(), "");
}

TEST_F(SoundManagerTest, WithoutASoundSourceNothingPlays) {
  testing::addScene(rt_, "objects: [{ name: Mute, components: [{ type: SoundManager, WoodSound: Wood }] }]");
  rt_.step();
  // The manager is still registered without an AudioSource; this must hold before the next line
  // dereferences it.
  ASSERT_TRUE(SoundManager::ins(rt_));
  SoundManager::ins(rt_)->PlaySound("Bench");
  EXPECT_EQ(played(), "");
}

TEST_F(SoundManagerTest, SoundsPlayOverEachOther) {
  SoundManager& sounds = load();
  sounds.PlaySound("Bench");
  sounds.PlaySound("Vehicle");
  // Two entries, one from the Wood group and one from the Car group, show that the second call
  // does not replace or suppress the first.
  EXPECT_EQ(rt_.service<media::AudioLog>().plays().size(), 2u);
  EXPECT_TRUE(sounds.AS->isPlaying());
}

}  // namespace
}  // namespace sniper
