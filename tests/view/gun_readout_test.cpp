// GunReadout: the wind as the sight sees it, and the reloading notice.
#include "view/gun_readout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/kits/weapon.h"
#include "support/case_printer.h"

namespace sniper {
namespace {

// Checks the wind line, the aiming hint and the reload notice at two levels. Two parameterised
// suites call the static windLine and holdLine with plain numbers, so signs, thresholds and
// rounding need no scene. The fixture then loads a player, rifle and HUD from YAML into one
// Runtime. A change to the sight or rifle reaches the texts only through a step, so tests step
// before reading them back.
struct WindCase {
  const char* name;
  // Positive across blows from the left, positive along from behind, both in m/s.
  float across, along;
  const char* line;
};
using ::sniper::testing::PrintTo;  // cases print as their names

class WindLineTest : public ::testing::TestWithParam<WindCase> {};

TEST_P(WindLineTest, NamesTheWayTheStrongerPartCarriesAShot) {
  EXPECT_EQ(GunReadout::windLine(GetParam().across, GetParam().along), GetParam().line);
}

// The larger part picks the arrow: -3 against 1 points sideways, 0.5 against -6 points down. Parts
// as small as 0.3 and -0.2, like NAN, give an empty line.
INSTANTIATE_TEST_SUITE_P(
    Winds, WindLineTest,
    ::testing::Values(WindCase{"StillAir", 0, 0, ""}, WindCase{"ABreath", 0.3f, -0.2f, ""},
                      WindCase{"NotANumber", NAN, 0, ""}, WindCase{"FromTheLeft", 4, 0, "Wind → 4 m/s"},
                      WindCase{"FromTheRightAndAhead", -3, 1, "Wind ← 3 m/s"},
                      WindCase{"InTheFace", 0.5f, -6, "Wind ↓ 6 m/s"}, WindCase{"AtTheBack", 1, 5, "Wind ↑ 5 m/s"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HoldCase {
  const char* name;
  float across;
  const char* line;
};

class HoldLineTest : public ::testing::TestWithParam<HoldCase> {};

// A round drifts wind / 800 of its way: 4 m/s carries it 0.5 m right over 100 m.
TEST_P(HoldLineTest, SaysHowFarToAimUpwindPerHundredMetres) {
  EXPECT_EQ(GunReadout::holdLine(GetParam().across), GetParam().line);
}

// The hold is wind * 100 / 800, so 3 m/s gives 0.375, shown as 0.4. The side named is against the
// drift: a negative wind pushes the round left, so the aim goes right.
INSTANTIATE_TEST_SUITE_P(
    Crosswinds, HoldLineTest,
    ::testing::Values(HoldCase{"ABreath", 0.3f, ""}, HoldCase{"NotANumber", NAN, ""},
                      HoldCase{"FromTheLeft", 4, "aim 0.5 m left per 100 m"},
                      HoldCase{"FromTheRightRounded", -3, "aim 0.4 m right per 100 m"},
                      HoldCase{"AGale", 8, "aim 1.0 m left per 100 m"}),
    [](const auto& info) { return std::string(info.param.name); });

// A player looking along +x (the sight turned 90 degrees right), a wind blowing toward +z.
const char* const kPlayer = R"(objects:
  - name: Player
    components: [{ type: PlayerController }]
    children:
      - { name: Sight, rotation: [0, 90, 0], components: [{ type: Camera }] }
      - name: Weapons
        components: [{ type: WeaponManager, weaponOrder: [/Player/Weapons/Rifle] }]
        children:
          - name: Rifle
            components: [{ type: Weapon, mainCamera: /Player/Sight, wind: [0, 0, 4], roundsPerClip: 2, roundsLeft: 1, spareRounds: 4, reloadTime: 1 }]
  - name: Hud
    children:
      - { name: Wind, components: [{ type: Text }, { type: GunReadout, Player: /Player, reloading: /Hud/Reloading, holdText: /Hud/Hold }] }
      - { name: Hold, components: [{ type: Text }] }
      - { name: Reloading, active: false, components: [{ type: Text, text: "Reloading" }] }
)";

class GunReadoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::addScene(rt_, kPlayer);
    // The first step fills the texts, so tests can read them straight after setup.
    rt_.step();
  }
  std::string wind() { return rt_.findByPath("/Hud/Wind")->getComponent<ui::Text>()->text(); }
  std::string hold() { return rt_.findByPath("/Hud/Hold")->getComponent<ui::Text>()->text(); }
  bool reloadingShown() { return rt_.findByPath("/Hud/Reloading")->activeSelf(); }
  kits::Weapon& rifle() { return *rt_.findByPath("/Player/Weapons/Rifle")->getComponent<kits::Weapon>(); }
  engine::Runtime rt_;
};

TEST_F(GunReadoutTest, TheWindIsTurnedWithTheSight) {
  // Facing +x, the sight has -z on its right, so a wind toward +z crosses to the left.
  EXPECT_EQ(wind(), "Wind ← 4 m/s");
  EXPECT_EQ(hold(), "aim 0.5 m right per 100 m");
  rt_.findByPath("/Player/Sight")->transform().setEulerAngles({0, -90, 0});
  rt_.step();
  EXPECT_EQ(wind(), "Wind → 4 m/s");
  EXPECT_EQ(hold(), "aim 0.5 m left per 100 m");
}

TEST_F(GunReadoutTest, LookingUpAtAnAircraftKeepsACrosswindACrosswind) {
  // Pitch leaves the sight's right-hand axis level along -z, so the whole 4 m/s still counts as
  // across.
  rt_.findByPath("/Player/Sight")->transform().setEulerAngles({-70, 90, 0});
  rt_.step();
  EXPECT_EQ(wind(), "Wind ← 4 m/s");
}

TEST_F(GunReadoutTest, StillAirShowsNothing) {
  rifle().setWind({0, 0, 0});
  rt_.step();
  EXPECT_EQ(wind(), "");
  EXPECT_EQ(hold(), "");
}

TEST_F(GunReadoutTest, TheNoticeShowsWhileTheGunReloads) {
  EXPECT_FALSE(reloadingShown());
  ASSERT_TRUE(rifle().fire());  // the last round in the clip starts the reload
  rt_.step();
  EXPECT_TRUE(reloadingShown());
  // These frames have to outlast the one-second reloadTime; the clip then stands at its full 2,
  // filled from the 4 spare rounds.
  rt_.runFrames(70);
  EXPECT_FALSE(reloadingShown());
  EXPECT_EQ(rifle().roundsLeft(), 2);
}

}  // namespace
}  // namespace sniper
