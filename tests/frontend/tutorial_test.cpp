// The tutorial's steps and ending, and the in-mission tip, inside a small mission scene.
#include "frontend/extra_info_inside_game.h"
#include "frontend/screen_fixture.h"
#include "frontend/tutorial.h"
#include "state/progress_keys.h"

namespace sniper {
namespace {

// Drives the tutorial panel and the mission tip through a small scene written in YAML, with the
// progress store as the second input. The store keys are written first and the scene is built
// after them, because they decide whether the tutorial or the mission comes up. A test then lets
// frames pass, calls component operations by path, and reads back which objects are shown, what is
// stored and which scene is requested. The weapon test at the end loads the fixture's mission
// scene instead, since it needs real guns.
constexpr const char* kMission = R"(
objects:
  - name: GameManager
    components:
      - { type: QuestManager, Player: /Player, TutorialPnl: /Canvas/TutorialPnl, pauseBtn: /Canvas/Pause }
  - { name: Player, tag: Player }
  - { name: TutorialLevel, active: false, position: [5, 0, 7] }
  - name: Canvas
    children:
      - { name: Pause, components: [{ type: Button }] }
      - { name: Zoom, active: true }
      - { name: Fire, active: true }
      - { name: Scope, active: true }
      - name: TutorialPnl
        active: false
        components:
          - type: Tutorial
            TutorialLevel: /TutorialLevel
            InfoPnl: /Canvas/Info
            Nextbtn: /Canvas/Next
            ins:
              - { Obj: /Canvas/Zoom, animatedHand: /Canvas/Hands/H0, infoText: /Canvas/Texts/T0 }
              - { Obj: /Canvas/Fire, animatedHand: /Canvas/Hands/H1, infoText: /Canvas/Texts/T1 }
              - { Obj: /Canvas/Scope, animatedHand: /Canvas/Hands/H2, infoText: /Canvas/Texts/T2 }
      - { name: Info, active: false }
      - { name: Next, active: false, components: [{ type: Button }] }
      - name: Hands
        children: [{ name: H0, active: false }, { name: H1, active: false }, { name: H2, active: false }]
      - name: Texts
        children:
          - { name: T0, active: false, components: [{ type: Text, text: "Zoom in" }] }
          - { name: T1, active: false, components: [{ type: Text, text: "Shoot" }] }
          - { name: T2, active: false, components: [{ type: Text, text: "Scope" }] }
  - name: Tips
    components:
      - type: extraInfoInsideGame
        infoPnl: /Canvas/TipPnl
        InfoField: /Canvas/TipPnl/Text
        waitTime: 3
        Info:
          - { levelNo: 1, instruction: "Aim for the driver", Hand: /Canvas/TipHands/A }
          - { levelNo: 3, instruction: "Wait for the truck", Hand: /Canvas/TipHands/B }
          - { levelNo: 3, instruction: "Never shown", Hand: /Canvas/TipHands/C }
          - { levelNo: 4, instruction: "Mind the balloon", Hand: /Canvas/TipHands/D }
)";

// The tip's panel, text and hands, added under the canvas before the scene is built.
std::string withTipWidgets(std::string scene) {
  // The search is for this exact line, six leading spaces included, since the new objects must
  // become siblings of Info under Canvas.
  const std::string anchor = "      - { name: Info, active: false }\n";
  // The new text goes in front of the anchor and ends with a line break, so Info keeps its own
  // line. Were the anchor missing, find would return npos and insert would throw
  // std::out_of_range.
  scene.insert(scene.find(anchor), R"(      - name: TipPnl
        active: false
        children: [{ name: Text, components: [{ type: Text }] }]
      - name: TipHands
        children: [{ name: A, active: false }, { name: B, active: false }, { name: C, active: false }, { name: D, active: false }]
)");
  return scene;
}

class MissionGuideTest : public testing::ScreenTest {
 public:
  // Writes the keys, builds the scene and runs one frame. With tutorialDone false the key stays
  // unset, which reads as 0 and brings up the tutorial. The mission number is matched against a
  // tip's levelNo as it stands, without adding 1.
  void open(bool tutorialDone, int mission = 0) {
    if (tutorialDone) store().setInt(keys::Tutorial, 1);
    store().setInt(keys::CurrentLevel, mission);
    build(withTipWidgets(kMission));
    rt_.step();
  }
  void tutorial(const char* op) { call("/Canvas/TutorialPnl#Tutorial", op); }
  Tutorial& guide() { return *object("/Canvas/TutorialPnl").getComponent<Tutorial>(); }
};

TEST_F(MissionGuideTest, TheTutorialTakesOverTheFirstMission) {
  open(false);
  EXPECT_TRUE(active("/Canvas/TutorialPnl"));
  EXPECT_FALSE(active("/Canvas/Pause"));
  EXPECT_TRUE(active("/TutorialLevel"));
  EXPECT_TRUE(active("/Player"));
  // The scene gives the player no position; (5, 0, 7) is TutorialLevel's.
  EXPECT_EQ(object("/Player").transform().position(), (engine::Vec3{5, 0, 7}));
  EXPECT_TRUE(active("/Canvas/Zoom"));  // step 0's control
  EXPECT_FALSE(active("/Canvas/Fire"));
  EXPECT_FALSE(active("/Canvas/Scope"));
  EXPECT_TRUE(active("/Canvas/Hands/H0"));
  EXPECT_TRUE(active("/Canvas/Texts/T0"));
  EXPECT_TRUE(active("/Canvas/Info"));
}

TEST_F(MissionGuideTest, ThreeStepsEndOnTheThirdNextEachButtonOneSecondLate) {
  open(false);
  // A frame is a sixtieth of a second. Counting the one from open, the first round looks after 59
  // frames, just short of a second, and again after 61. Pressing Next starts a new wait, so later
  // rounds look after 58 and 60.
  for (int step = 0; step < 3; ++step) {
    rt_.runFrames(58);
    EXPECT_FALSE(active("/Canvas/Next")) << "step " << step;
    rt_.runFrames(2);
    ASSERT_TRUE(active("/Canvas/Next")) << "step " << step;
    // Still 0 before the third press too: finishing writes the key, not reaching the last step.
    EXPECT_EQ(store().getInt(keys::Tutorial), 0);
    rt_.time().setTimeScale(step == 2 ? 0.5 : 1);  // the finish restores normal speed
    tutorial("Next");
    EXPECT_FALSE(active("/Canvas/Next"));
    // The last step has no next hand to show; its own hand is checked after the loop.
    if (step < 2) {
      EXPECT_FALSE(active("/Canvas/Hands/H" + std::to_string(step)));
      EXPECT_TRUE(active("/Canvas/Hands/H" + std::to_string(step + 1)));
    }
  }
  EXPECT_EQ(store().getInt(keys::Tutorial), 1);
  EXPECT_EQ(rt_.time().timeScale(), 1);
  EXPECT_FALSE(active("/Canvas/TutorialPnl"));
  EXPECT_FALSE(active("/Canvas/Hands/H2"));
  EXPECT_TRUE(active("/Canvas/Zoom"));  // the controls stay shown
  EXPECT_TRUE(active("/Canvas/Scope"));
  EXPECT_TRUE(loads("Loading"));
}

TEST_F(MissionGuideTest, SkippingMarksTheTutorialDoneAndLoads) {
  open(false);
  tutorial("SkipTutorial");
  EXPECT_EQ(store().getInt(keys::Tutorial), 1);
  EXPECT_TRUE(loads("Loading"));
}

TEST_F(MissionGuideTest, StoppedTimeHoldsTheNextButtonAndTheTip) {
  // An unfinished tutorial on mission 3 starts both waits, the button's one second and the tip's
  // three.
  open(false, 3);
  rt_.time().setTimeScale(0);
  // Ten seconds' worth of frames, well past both waits, which therefore count scaled time.
  rt_.runFrames(600);
  EXPECT_FALSE(active("/Canvas/Next"));
  EXPECT_FALSE(active("/Canvas/TipPnl"));
}

TEST_F(MissionGuideTest, AMissionsTipShowsAfterItsWaitTheFirstMatchWins) {
  open(true, 3);
  rt_.runFrames(170);  // just under 3 s
  EXPECT_FALSE(active("/Canvas/TipPnl"));
  // Together with the frame from open this makes 183 frames, or 3.05 s.
  rt_.runFrames(12);
  EXPECT_TRUE(active("/Canvas/TipPnl"));
  EXPECT_EQ(text("/Canvas/TipPnl/Text"), "Wait for the truck");
  EXPECT_TRUE(active("/Canvas/TipHands/B"));
  EXPECT_FALSE(active("/Canvas/TipHands/C"));
  call("/Tips#extraInfoInsideGame", "CloseInfo");
  EXPECT_EQ(store().getInt("info1"), 1);  // its place in the list, not the mission number
  EXPECT_FALSE(active("/Canvas/TipPnl"));
  EXPECT_FALSE(active("/Canvas/TipHands/B"));
  EXPECT_EQ(text("/Canvas/TipPnl/Text"), "");
  EXPECT_FALSE(active("/Tips"));
}

TEST_F(MissionGuideTest, AClosedTipNeverShowsAgain) {
  // The entry for levelNo 4 has index 3. The flag must be stored before open, because the first
  // frame already switches the tip's object off.
  store().setInt("info3", 1);
  open(true, 4);
  EXPECT_FALSE(active("/Tips"));
  rt_.runFrames(600);
  EXPECT_FALSE(active("/Canvas/TipPnl"));
}

TEST_F(MissionGuideTest, AMissionWithoutATipShowsNone) {
  open(true, 2);
  rt_.runFrames(900);
  EXPECT_FALSE(active("/Canvas/TipPnl"));
  // Having no tip leaves the object on, unlike a tip that was closed earlier.
  EXPECT_TRUE(active("/Tips"));
}

TEST_F(MissionGuideTest, ATutorialWithoutStepsIsLoggedAndNextFinishesIt) {
  // Builds its own scene without open: this Tutorial has no ins list, and InfoPnl and
  // TutorialLevel are unset.
  build(R"(
objects:
  - name: GameManager
    components: [{ type: QuestManager, Player: /Player, TutorialPnl: /Pnl }]
  - { name: Player }
  - name: Pnl
    active: false
    components: [{ type: Tutorial, Nextbtn: /Next }]
  - { name: Next, active: false }
)");
  // The one-second wait for the button runs even with no step to show.
  rt_.runFrames(61);
  EXPECT_TRUE(rt_.log().contains("Tutorial has no steps"));
  EXPECT_TRUE(active("/Next"));
  call("/Pnl#Tutorial", "Next");
  EXPECT_EQ(store().getInt(keys::Tutorial), 1);
}

// On the fixture's mission scene: the tutorial hands out weapon number 1 readied at variant 0.
TEST(TutorialWeapon, TheTutorialHandsOutTheFirstGunAtVariantZero) {
  // Declared before the runtime so that it is destroyed after it, since the runtime keeps its data
  // there.
  testing::TempDir dir;
  engine::Runtime rt({.contentDir = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission", .dataDir = dir.path()});
  // The key is 0-based, so 1 would otherwise select weapon number 2.
  rt.store().setInt(keys::P_Type, 1);  // the stored gun does not matter to the tutorial
  rt.store().setInt(keys::P_Level, 2);
  rt.loadSceneNow("GamePlay");
  rt.runFrames(2);
  auto* weapons = rt.findByPath("/Player/FPS Player/Weapons")->getComponent<kits::WeaponManager>();
  EXPECT_EQ(weapons->firstWeapon(), 1);
  EXPECT_EQ(weapons->currentIndex(), 1);
  // Readied once at variant 0: the AWP's range of 300 gains 0 + 50.
  EXPECT_FLOAT_EQ(rt.findByPath("/Player/FPS Player/Weapons/AWP")->getComponent<kits::Weapon>()->range(), 350);
  EXPECT_TRUE(rt.log().contains("Tutorial takes the weapons of /Player/FPS Player/Weapons"));
}

}  // namespace
}  // namespace sniper
