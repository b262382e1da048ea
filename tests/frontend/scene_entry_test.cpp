// The loading screen, the loading overlay, the menu/shop switch and the scene shortcuts.
#include <gtest/gtest.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/ui/text.h"

namespace sniper {
namespace {

using engine::Runtime;

// Steps the runtime frame by frame and checks which scene, panel or object is there afterwards.
// Waits are counted in frames, 60 to a second of game time, so a paused game adds nothing to them.
// Tests that need whole scenes load them from this fixture folder; the others build a few objects
// from text and add them as roots. Operations are bound by name with bindCall, and the callable it
// returns is run at once.
const std::filesystem::path kContent = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/runner";

TEST(Loading, LandsInTheMissionSceneOneSecondAfterItOpens) {
  Runtime rt({.contentDir = kContent});
  rt.loadSceneNow("Loading");
  // 59 frames are about 0.98 s, just short of the one-second wait.
  rt.runFrames(59);
  EXPECT_EQ(rt.sceneName(), "Loading");
  rt.step();  // the frame at which one second has passed
  EXPECT_EQ(rt.sceneName(), "GamePlay");
}

TEST(Loading, WaitsForeverWhileTheGameIsPaused) {
  Runtime rt({.contentDir = kContent});
  rt.time().setTimeScale(0);
  rt.loadSceneNow("Loading");
  // Ten seconds' worth of frames pass at time scale 0, yet the wait does not move on. Once the
  // scale is 1 again, 60 frames are enough.
  rt.runFrames(600);
  EXPECT_EQ(rt.sceneName(), "Loading");
  rt.time().setTimeScale(1);
  rt.runFrames(60);
  EXPECT_EQ(rt.sceneName(), "GamePlay");
}

TEST(Loading, ShowsARandomTip) {
  Runtime rt({.contentDir = kContent});
  rt.loadSceneNow("Loading");
  rt.step();
  // The context is a temporary, which lives until the end of the full statement. The trailing call
  // is part of that statement, so it still finds the context alive; storing the callable for later
  // would not.
  engine::bindCall(*rt.findByPath("/Loader"), {"/Loader", "loading"}, "showTips", YAML::Node(),
                   *std::make_unique<engine::LiveContext>(rt), YAML::Node())();
  EXPECT_EQ(rt.findByPath("/Tip")->getComponent<ui::Text>()->text(), "only tip");
}

// The objects returned are not yet in the scene; the caller has to move each one into addRoot
// before findByPath can reach it.
std::vector<engine::ObjectPtr> build(Runtime& rt, const char* yaml) {
  return engine::SceneLoader(rt).buildFrom(YAML::Load(yaml), "test.yaml");
}

TEST(Loading, TipsWithoutTipsLogTheMistake) {
  Runtime rt;
  // The component gets no Tips field, so showTips has nothing to choose from and must log that
  // instead of failing.
  for (auto& r : build(rt, "objects: [{ name: L, components: [{ type: loading }] }]")) rt.addRoot(std::move(r));
  engine::LiveContext ctx(rt);
  engine::bindCall(*rt.findByPath("/L"), {"/L", "loading"}, "showTips", YAML::Node(), ctx, YAML::Node())();
  EXPECT_TRUE(rt.log().contains("Tips is empty"));
}

TEST(LoadingPanel, RestoresNormalSpeedAndRemovesItselfSevenSecondsLater) {
  Runtime rt;
  rt.time().setTimeScale(0);
  for (auto& r : build(rt, "objects: [{ name: Overlay, components: [{ type: loadingPanel }] }]")) rt.addRoot(std::move(r));
  rt.step();  // paused when it began, this frame took no game time
  EXPECT_EQ(rt.time().timeScale(), 1);
  // 7 * 60 - 1 = 419 frames leave the overlay in place, and the 420th removes it. The count starts
  // after the first frame, which ran at time scale 0.
  rt.runFrames(7 * 60 - 1);
  EXPECT_NE(rt.findByPath("/Overlay"), nullptr);
  rt.runFrames(1);
  EXPECT_EQ(rt.findByPath("/Overlay"), nullptr);
}

TEST(GameStartPoint, SwitchesBetweenMenuAndShopPanels) {
  Runtime rt({.contentDir = kContent});
  rt.loadSceneNow("Menu");
  engine::LiveContext ctx(rt);
  auto call = [&](const char* op) {
    engine::bindCall(*rt.findByPath("/Start"), {"/Start", "gameStartPoint"}, op, YAML::Node(), ctx, YAML::Node())();
  };
  call("gotoInApp");
  // The repeated call must leave the shop open: the operation sets the panels rather than toggling
  // them.
  call("gotoInApp");
  EXPECT_TRUE(rt.findByPath("/Canvas/Shop")->activeInHierarchy());
  EXPECT_FALSE(rt.findByPath("/Canvas/Main Menu")->activeInHierarchy());
  call("gotoMainMenu");
  EXPECT_FALSE(rt.findByPath("/Canvas/Shop")->activeInHierarchy());
  EXPECT_TRUE(rt.findByPath("/Canvas/Main Menu")->activeInHierarchy());
}

TEST(SceneShortcuts, LoadTheFirstAndSecondScenesOfTheBuildList) {
  Runtime rt({.contentDir = kContent});
  rt.loadSceneNow("GamePlay");
  // The object has to outlive the scene change made by Scene1, or the second call would not find
  // /Keys.
  for (auto& r : build(rt, "objects: [{ name: Keys, survives_scene_change: true, components: [{ type: test }] }]"))
    rt.addRoot(std::move(r));
  engine::LiveContext ctx(rt);
  auto call = [&](const char* op) {
    engine::bindCall(*rt.findByPath("/Keys"), {"/Keys", "test"}, op, YAML::Node(), ctx, YAML::Node())();
    // The frame gives the requested load its turn before the scene name is read.
    rt.step();
  };
  call("Scene1");
  EXPECT_EQ(rt.sceneName(), "Loading");
  call("Scene");
  EXPECT_EQ(rt.sceneName(), "Menu");
}

}  // namespace
}  // namespace sniper
