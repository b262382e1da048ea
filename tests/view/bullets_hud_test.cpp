// The loading screen's bullet bar: how it grows, when it loads the mission, and where
// GoToScene goes.
#include "view/bullets_hud.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"
#include "support/temp_dir.h"

namespace sniper {
namespace {

// MAG is a placeholder that open() replaces with the number of steps. The fg path names the bar
// itself, so its growth shows in this object's own Rect, which starts 10 wide.
constexpr const char* kBar = R"(objects:
  - name: Bar
    components:
      - { type: Rect, size: [10, 24] }
      - { type: BulletsHUD, fg: /Bar, matFG: Strip, magSize: MAG }
)";

class BulletsHUDTest : public ::testing::Test {
 protected:
  BulletsHUDTest() {
    for (const char* name : {"MainMenu", "LevelSelection", "Stunts", "GamePlay", "Desert", "Jungle"})
      content_.scene(name, "objects: []\n");
    content_.templateFile("unused", "name: unused\n");
  }

  // Opens the loading screen with a bar of `magSize` steps for story mission `mission`.
  void open(int magSize, int mission = 0) {
    std::string scene = kBar;
    scene.replace(scene.find("MAG"), 3, std::to_string(magSize));
    content_.scene("Loading", scene);
    rt_.assets().add(std::make_shared<media::Material>("Strip"));
    // Mission and type go into the store before the scene loads, so the bar finds them when it
    // starts; the first test checks lvlType and C_Lvl against them.
    rt_.store().setInt(keys::CurrentLevel, mission);
    rt_.store().setInt(keys::LevelType, 1);
    rt_.time().setTimeScale(0.1);  // left over from the scene before
    rt_.loadSceneNow("Loading");
    rt_.step();
  }

  void advance(double seconds) {
    const double end = rt_.time().time() + seconds - 1e-9;
    while (rt_.time().time() < end) rt_.step();
  }
  float width() { return rt_.findByPath("/Bar")->getComponent<ui::Rect>()->size().x; }
  float tiling() { return rt_.assets().get<media::Material>("Strip")->textureScale(media::Material::kMainTex).x; }
  BulletsHUD& hud() { return *rt_.findByPath("/Bar")->getComponent<BulletsHUD>(); }

  // Order matters: rt_ is initialised from the paths of content_ and data_, so both must be
  // declared before it. Destruction runs the other way, so the runtime is gone before data_
  // removes its folder.
  testing::ContentFolder content_{{"MainMenu", "LevelSelection", "Loading", "Stunts", "GamePlay", "Desert", "Jungle"}};
  testing::TempDir data_;
  engine::Runtime rt_{{.contentDir = content_.path(), .dataDir = data_.path()}};
};

TEST_F(BulletsHUDTest, ATwentyStepBarWidensNineteenTimesAndLoadsTheMissionAfterItsLastWait) {
  open(20, 7);
  EXPECT_DOUBLE_EQ(rt_.time().timeScale(), 1);
  EXPECT_EQ(hud().lvlType, 1);
  EXPECT_EQ(hud().C_Lvl, 7);
  EXPECT_FLOAT_EQ(width(), 10 + 2 * 16);  // the first bullet and the second at once
  advance(1.0);
  // Each widening adds 16 to the starting 10: 42 after the first frame, 10 + 19 * 16 = 314 at the
  // end. The tiling counts the same nineteen bullets.
  EXPECT_FLOAT_EQ(width(), 10 + 19 * 16);
  EXPECT_FLOAT_EQ(tiling(), 19);
  EXPECT_EQ(rt_.sceneName(), "Loading");
  advance(0.15);
  rt_.step();
  EXPECT_EQ(rt_.sceneName(), "GamePlay");
}

TEST_F(BulletsHUDTest, AShortBarWidensOnceAndLoadsAQuarterSecondLater) {
  open(2);
  EXPECT_FLOAT_EQ(width(), 26);
  EXPECT_FLOAT_EQ(tiling(), 1);
  advance(0.2);
  EXPECT_EQ(rt_.sceneName(), "Loading");
  advance(0.05);
  rt_.step();
  EXPECT_EQ(rt_.sceneName(), "GamePlay");
}

struct SceneCase {
  int type;
  int mission;
  const char* scene;
};
// GoogleTest finds this by argument-dependent lookup and prints a failing case by its fields
// instead of its raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
  *os << "type: " << ::testing::PrintToString(c.type) << ", "
      << "mission: " << ::testing::PrintToString(c.mission) << ", "
      << "scene: " << ::testing::PrintToString(c.scene);
}

class GoesToScene : public BulletsHUDTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(GoesToScene, ByTypeAndMission) {
  const SceneCase c = GetParam();
  // A twenty-step bar needs over a second before it loads anything, so within these few frames
  // only the GoToScene call can change the scene.
  open(20, c.mission);
  hud().GoToScene(c.type);
  rt_.step();
  EXPECT_EQ(rt_.sceneName(), c.scene);
}

// Type 1 sends missions 2 and 3 to Desert and 4 to Jungle; type 0 sends 3 and 19 to Jungle, 4 and
// 20 to Desert. Types 7 and -1 lead nowhere, so Loading stays.
INSTANTIATE_TEST_SUITE_P(Table, GoesToScene,
                         ::testing::Values(SceneCase{2, 0, "Stunts"}, SceneCase{1, 2, "Desert"}, SceneCase{1, 3, "Desert"},
                                           SceneCase{1, 4, "Jungle"}, SceneCase{0, 3, "Jungle"}, SceneCase{0, 19, "Jungle"},
                                           SceneCase{0, 4, "Desert"}, SceneCase{0, 20, "Desert"}, SceneCase{7, 2, "Loading"},
                                           SceneCase{-1, 2, "Loading"}),
    [](const ::testing::TestParamInfo<SceneCase>& info) {
      // A test name cannot hold a minus sign, so it is spelled out: type -1 with mission 2 becomes
      // KindMinus1Mission2.
      return "Kind" + (info.param.type < 0 ? "Minus" + std::to_string(-info.param.type) : std::to_string(info.param.type)) + "Mission" + std::to_string(info.param.mission);
    });

}  // namespace
}  // namespace sniper
