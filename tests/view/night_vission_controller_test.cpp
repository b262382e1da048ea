// The night-vision button: the look it puts on the targets, its gauge draining and refilling,
// and the button locked while either runs.
#include "view/night_vission_controller.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"

namespace sniper {
namespace {

// Drives the night-vision button through its cycle: a press changes the shader on the listed
// materials and drains the gauge, an empty gauge restores the normal look and starts the recharge,
// and a full one unlocks the button. The constructor registers shaders and materials by name, and
// load() then builds a scene that refers to them. NV_Active marks the drain and resetNV the
// recharge; secondsWhile() watches that pair to time each phase.
class NightVisionTest : public ::testing::Test {
 protected:
  NightVisionTest() {
    // Shaders go in first because the materials below fetch Plain by name. Starting on Plain lets
    // a test see the controller put its own look on.
    for (const char* name : {NightVissionController::kNormalShader, NightVissionController::kNightShader, "Plain"})
      rt_.assets().add(std::make_shared<media::Shader>(name));
    rt_.assets().add(std::make_shared<media::Material>("Deer", rt_.assets().get<media::Shader>("Plain")));
    rt_.assets().add(std::make_shared<media::Material>("Boar", rt_.assets().get<media::Shader>("Plain")));
  }

  // The extra text continues the controller's YAML mapping, so its lines need eight spaces of
  // indent to be read as settings.
  void load(float gauge = 1, const std::string& extra = "") {
    const std::string scene = R"(objects:
  - name: NV_Btn
    components:
      - type: Button
        onClick: [{ target: /NV_Btn#NightVissionController, call: ActivateNV, arg: true }]
      - { type: Image, fillAmount: )" + std::to_string(gauge) + R"( }
      - type: NightVissionController
        NV_Btn: /NV_Btn
        NV_Image: /NV_Btn
        AnimalMaterials: [Deer, Boar]
)" + extra;
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "nv.yaml")) rt_.addRoot(std::move(root));
    rt_.step();
  }

  NightVissionController& nv() { return *rt_.findByPath("/NV_Btn")->getComponent<NightVissionController>(); }
  ui::Button& button() { return *rt_.findByPath("/NV_Btn")->getComponent<ui::Button>(); }
  float gauge() { return rt_.findByPath("/NV_Btn")->getComponent<ui::Image>()->fillAmount(); }
  std::string look(const char* material) { return rt_.assets().get<media::Material>(material)->shader()->name(); }
  // Frames until the gauge state changes away from `active`/`recharging`; the scaled seconds it took.
  double secondsWhile(bool active, bool recharging) {
    const double start = rt_.time().time();
    // Gives 0 at once if the state does not match on entry. The guard stops a stuck gauge from
    // hanging the test.
    for (int guard = 0; guard < 10000 && nv().NV_Active == active && nv().resetNV == recharging; ++guard) rt_.step();
    return rt_.time().time() - start;
  }

  engine::Runtime rt_;
};

TEST_F(NightVisionTest, TheFirstFramePutsTheNormalLookOnEveryMaterial) {
  load();
  EXPECT_EQ(look("Deer"), NightVissionController::kNormalShader);
  EXPECT_EQ(look("Boar"), NightVissionController::kNormalShader);
  EXPECT_TRUE(button().interactable());
}

TEST_F(NightVisionTest, AFullGaugeLastsFiveSecondsThenRechargesForTen) {
  load();
  ASSERT_TRUE(button().click());
  EXPECT_EQ(look("Deer"), NightVissionController::kNightShader);
  EXPECT_FALSE(button().interactable());
  // A full gauge drains at 0.2 a second and refills at 0.1; the margin allows for time moving in
  // whole frames.
  EXPECT_NEAR(secondsWhile(true, false), 5, 0.05);
  EXPECT_EQ(look("Boar"), NightVissionController::kNormalShader);
  EXPECT_NEAR(gauge(), 0, 1e-6);
  EXPECT_FALSE(button().interactable());
  // This also shows that the recharge began on the step that ended the drain, since otherwise the
  // result would be 0.
  EXPECT_NEAR(secondsWhile(false, true), 10, 0.05);
  EXPECT_TRUE(button().interactable());
  EXPECT_FLOAT_EQ(gauge(), 1);
}

TEST_F(NightVisionTest, APressDuringTheRechargeDoesNothing) {
  load();
  button().click();
  secondsWhile(true, false);
  // Moves partway into the ten-second recharge, so the gauge still has room to rise after the
  // refused press.
  rt_.runFrames(60);
  const float during = gauge();
  EXPECT_FALSE(button().click());
  EXPECT_FALSE(nv().NV_Active);
  EXPECT_EQ(look("Deer"), NightVissionController::kNormalShader);
  rt_.step();
  EXPECT_GT(gauge(), during);  // still recharging
}

TEST_F(NightVisionTest, AHalfGaugeLastsHalfAsLong) {
  load(0.5f);
  button().click();
  EXPECT_NEAR(secondsWhile(true, false), 2.5, 0.05);
}

TEST_F(NightVisionTest, TheGaugeStandsStillWhilePaused) {
  load();
  button().click();
  rt_.runFrames(30);
  const float before = gauge();
  // At time scale 0 frames still run but scaled time stands still, so the gauge must not move.
  rt_.time().setTimeScale(0);
  rt_.runFrames(120);
  EXPECT_FLOAT_EQ(gauge(), before);
  EXPECT_TRUE(nv().NV_Active);
}

TEST_F(NightVisionTest, ShaderNamesAreSettingsAndAMissingOneIsLogged) {
  load(1, "        normalShaderName: Plain\n        nightShaderName: Missing\n");
  EXPECT_EQ(look("Deer"), "Plain");
  EXPECT_TRUE(rt_.log().contains("/NV_Btn: NightVissionController finds no shader 'Missing'"));
  button().click();  // no night look: the materials keep theirs, the gauge still runs
  EXPECT_EQ(look("Deer"), "Plain");
  EXPECT_NEAR(secondsWhile(true, false), 5, 0.05);
}

}  // namespace
}  // namespace sniper
