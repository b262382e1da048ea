/*
 * Drives simulated presses, drags, wheel turns, keys and typed text through an InputLayer laid
 * over a running scene, and checks whether each lands on a widget, on the game's pointer device or
 * nowhere. The mission tests share a fixture whose screen points come from the layer's current
 * layout, while the primary-button and text-field tests build small scenes from YAML. Effects are
 * read back from the game itself: rounds left, time scale, slider value, active panels and text.
 * Where the game answers a key in its own update, a step must run between the key and the check.
 */
#include "platform/input/input_layer.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/engine/engine_fixture.h"
#include "platform/kits/iron_sights.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/weapon_shot.h"
#include "platform/media/camera.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/mission_in_play.h"
#include "support/temp_dir.h"

namespace sniper::input {
namespace {

using engine::Vec2;

// The mission scene in play with the plain gun: main-story mission 0, past its briefing.
class InputLayerTest : public ::testing::Test {
 protected:
  // The player is looked up after the briefing has been played through, so every test starts with
  // a gun in hand and the clock running.
  InputLayerTest()
      : rt_(testing::missionFixture(dir_.path())) {
    testing::playPastTheBriefing(rt_);
    player_ = rt_.findObjectOfType<kits::PlayerController>();
  }
  kits::Weapon& gun() { return *player_->weapon(); }
  // The layout is taken afresh on each call, because panels open and close during a test. The
  // widget pointer points into that local layout, so just the centre leaves the method. A path
  // that is not on screen throws, which fails the test by name instead of tapping a wrong place.
  Vec2 centreOf(const std::string& path) {
    const ui::Layout layout = input_.layout();
    const ui::Widget* w = layout.find(path);
    if (!w) throw std::runtime_error(path + " is not shown");
    return w->rect.centre();
  }
  void tap(Vec2 at) {
    input_.press(at);
    input_.release(at);
  }
  engine::Transform& aim() { return kits::aimingCamera(gun()).transform(); }

  // Declaration order matters: the runtime is built on the directory's path and the input layer on
  // the runtime, and they are destroyed in reverse.
  testing::TempDir dir_;
  engine::Runtime rt_;
  kits::PlayerController* player_ = nullptr;
  InputLayer input_{rt_};
};

TEST_F(InputLayerTest, APressOnThePauseButtonPausesAndSpendsNoRound) {
  const int rounds = gun().roundsLeft();
  tap(centreOf("/Canvas/GameBtns/pauseBtn"));
  EXPECT_EQ(rt_.time().timeScale(), 0);
  EXPECT_EQ(gun().roundsLeft(), rounds);
  EXPECT_FALSE(rt_.device().pointerHeld(0));  // the game's own swipes never saw it
}

TEST_F(InputLayerTest, ATapOnTheWorldFiresOnceAndADragAimsWithoutFiring) {
  const int rounds = gun().roundsLeft();
  tap({640, 200});
  EXPECT_EQ(gun().roundsLeft(), rounds - 1);
  // Read after the tap's shot, so the difference below measures the drag alone.
  const engine::Vec3 before = aim().eulerAngles();
  input_.press({640, 200});
  EXPECT_TRUE(rt_.device().pointerHeld(0));
  // The pointer goes 100 to the right and 40 up, as y grows downwards. At 0.12 degrees a unit that
  // is 100 * 0.12 = 12 of yaw and -40 * 0.12 = -4.8 of pitch.
  input_.move({740, 160});
  input_.release({740, 160});
  EXPECT_EQ(gun().roundsLeft(), rounds - 1);
  EXPECT_NEAR(engine::deltaAngle(before.y, aim().eulerAngles().y), 12, 0.01);  // right
  EXPECT_NEAR(engine::deltaAngle(before.x, aim().eulerAngles().x), -4.8, 0.01);  // up
  // The first call hands the drag's movement to the mouse axis; the second finds no new movement
  // and puts the axis back to 0, so one drag isn't counted in two frames.
  input_.beforeStep();
  EXPECT_GT(rt_.device().axis("Mouse X"), 0);
  input_.beforeStep();
  EXPECT_EQ(rt_.device().axis("Mouse X"), 0);
}

TEST_F(InputLayerTest, APressOnAButtonCoveredByAPanelDoesNothing) {
  const Vec2 pause = centreOf("/Canvas/GameBtns/pauseBtn");
  // The pause panel stands over the middle of the screen: a tap there neither fires nor reaches
  // what is beneath.
  tap(pause);
  ASSERT_EQ(rt_.time().timeScale(), 0);
  const int rounds = gun().roundsLeft();
  rt_.time().setTimeScale(1);  // fire would be allowed now: only the panel stops it
  tap({640, 360});
  EXPECT_EQ(gun().roundsLeft(), rounds);
}

TEST_F(InputLayerTest, TheWheelZoomsInThenNarrowsTheFieldOfViewAndZoomsOutAtItsWidest) {
  auto* sights = rt_.findObjectOfType<kits::IronSights>();
  input_.wheel(1);
  ASSERT_TRUE(sights->zoomed());
  // Half a second of frames passes before the slider's starting value is read.
  rt_.runFrames(30);
  auto* zoom = rt_.findByPath("/Canvas/GameBtns/Zoom")->getComponent<ui::Slider>();
  const float wide = zoom->value();
  input_.wheel(3);
  EXPECT_LT(zoom->value(), wide);
  // A pinch below 1 widens the view. The larger of the slider's two ends is the widest, whichever
  // of them is called its minimum.
  input_.pinch(0.1f);
  EXPECT_FLOAT_EQ(zoom->value(), std::max(zoom->minValue(), zoom->maxValue()));
  // Turning back leaves the sights just because the view is already at its widest.
  input_.wheel(-1);
  EXPECT_FALSE(sights->zoomed());
}

// Beneath the pause panel, as beneath a pop-up or an ad, the wheel and the play's keys leave
// the mission alone; once it closes they act again.
TEST_F(InputLayerTest, TheWheelAndKeysLeaveThePlayAloneBeneathAPanel) {
  auto* sights = rt_.findObjectOfType<kits::IronSights>();
  // Spare rounds and a spent one make a reload possible, so the refusal beneath the panel can't be
  // put down to a full clip or an empty pocket.
  gun().setSpareRounds(5);
  gun().fire();  // a spent round, for R to reload
  rt_.runFrames(30);
  tap(centreOf("/Canvas/GameBtns/pauseBtn"));
  ASSERT_TRUE(rt_.findByPath("/PopUps/pausePanel")->activeInHierarchy());
  input_.wheel(1);
  input_.key(Key::Z);
  input_.key(Key::R);
  EXPECT_FALSE(sights->zoomed());
  EXPECT_FALSE(gun().reloading());
  input_.key(Key::Back);
  rt_.step();
  // The same two keys now act, which shows that the panel alone held them back.
  input_.key(Key::Z);
  input_.key(Key::R);
  EXPECT_TRUE(sights->zoomed());
  EXPECT_TRUE(gun().reloading());
}

TEST_F(InputLayerTest, EscapePausesTheMissionAndResumesIt) {
  // One key does both jobs: with no panel open it pauses, and with the pause panel on top it
  // resumes.
  input_.key(Key::Back);
  rt_.step();
  EXPECT_TRUE(rt_.findByPath("/PopUps/pausePanel")->activeInHierarchy());
  EXPECT_EQ(rt_.time().timeScale(), 0);
  input_.key(Key::Back);
  rt_.step();
  EXPECT_FALSE(rt_.findByPath("/PopUps/pausePanel")->activeInHierarchy());
  EXPECT_EQ(rt_.time().timeScale(), 1);
}

TEST_F(InputLayerTest, EnterPressesTheTopPanelsFirstButton) {
  tap(centreOf("/Canvas/GameBtns/pauseBtn"));
  ASSERT_TRUE(rt_.findByPath("/PopUps/pausePanel")->activeInHierarchy());
  input_.key(Key::Enter);  // the pause panel's first button: resume
  EXPECT_FALSE(rt_.findByPath("/PopUps/pausePanel")->activeInHierarchy());
  EXPECT_EQ(rt_.time().timeScale(), 1);
}

TEST_F(InputLayerTest, PauseTapsTheLivePauseButtonOnlyWhileThePlayGoesOn) {
  EXPECT_TRUE(input_.pause());
  EXPECT_EQ(rt_.time().timeScale(), 0);
  EXPECT_TRUE(rt_.findByPath("/PopUps/pausePanel")->activeInHierarchy());
  EXPECT_FALSE(input_.pause());  // paused already: the button is hidden with the other controls
  input_.key(Key::Back);
  rt_.step();
  ASSERT_EQ(rt_.time().timeScale(), 1);
  // The button is on screen again but can't be clicked, so pause() has to refuse for a reason
  // other than a hidden button.
  rt_.findByPath("/Canvas/GameBtns/pauseBtn")->getComponent<ui::Button>()->setInteractable(false);
  EXPECT_FALSE(input_.pause());
  EXPECT_EQ(rt_.time().timeScale(), 1);
}

TEST_F(InputLayerTest, ACalledOffPressNeitherFiresNorClicksNorStaysHeld) {
  const int rounds = gun().roundsLeft();
  input_.press({640, 200});
  // Cancelling lets go of the pointer at once and forgets the press, so the release that follows
  // has nothing to finish: no shot here, no click on the button below.
  input_.cancel();
  EXPECT_FALSE(rt_.device().pointerHeld(0));
  input_.release({640, 200});
  EXPECT_EQ(gun().roundsLeft(), rounds);
  const Vec2 pause = centreOf("/Canvas/GameBtns/pauseBtn");
  input_.press(pause);
  input_.cancel();
  EXPECT_EQ(input_.pressedPath(), "");
  input_.release(pause);
  EXPECT_EQ(rt_.time().timeScale(), 1);
}

// A screen with its main action last among its buttons, and an offer that can pop up over it.
constexpr const char* kScreenWithPlay = R"(
objects:
  - name: Screen
    components: [{ type: Rect, anchor: Stretch }]
    children:
      - { name: Kind, components: [{ type: Rect, anchor: Left, position: [40, 0], size: [200, 80] }, { type: Text, text: "Story" }, { type: Button }] }
      - { name: Play, components: [{ type: Rect, anchor: Right, position: [-40, 0], size: [200, 80] }, { type: Text, text: "Play" }, { type: Button, primary: true }] }
  - name: Offer
    active: false
    components: [{ type: Rect, anchor: Stretch, position: [100, 100] }]
    children:
      - { name: Ok, components: [{ type: Rect, anchor: Center, size: [200, 80] }, { type: Text, text: "OK" }, { type: Button }] }
)";

TEST(InputPrimary, EnterPressesTheScreensPrimaryButtonUnlessAPopUpCoversIt) {
  engine::Runtime rt;
  testing::addScene(rt, kScreenWithPlay);
  std::map<std::string, int> pressed;
  // Each listener keeps its own copy of the path, since the loop variable changes. A button that
  // is never pressed gets no entry in the map, so comparing whole maps also proves that the others
  // stayed silent.
  for (const char* path : {"/Screen/Kind", "/Screen/Play", "/Offer/Ok"})
    rt.findByPath(path)->getComponent<ui::Button>()->addListener([&pressed, path] { ++pressed[path]; });
  InputLayer input(rt);
  // Kind comes first among the buttons, yet Play is pressed because it is marked primary.
  input.key(Key::Enter);
  EXPECT_EQ(pressed, (std::map<std::string, int>{{"/Screen/Play", 1}}));
  rt.findByPath("/Offer")->setActive(true);
  // Space works as Enter does. The offer now lies on top and marks no primary button, so its first
  // one, Ok, is pressed and Play's count stays at 1.
  input.key(Key::Space);
  EXPECT_EQ(pressed, (std::map<std::string, int>{{"/Screen/Play", 1}, {"/Offer/Ok", 1}}));
}

TEST(InputKeys, NamesAsScriptsWriteThem) {
  EXPECT_EQ(keyNamed("Escape"), Key::Back);
  EXPECT_EQ(keyNamed("back"), Key::Back);
  EXPECT_EQ(keyNamed("Return"), Key::Enter);
  EXPECT_EQ(keyNamed("r"), Key::R);
  EXPECT_EQ(keyNamed("Shift"), std::nullopt);
}

// The field's Text sits on the same object as its InputField, so the tests read there what was
// typed. The limit of 5 is short enough for a test to run into.
constexpr const char* kNameEntry = R"(
objects:
  - name: Probe
    components: [{ type: TestProbe, Label: probe }]
  - name: NamePnl
    components: [{ type: Rect, anchor: Center, size: [600, 300] }]
    children:
      - name: Field
        components:
          - { type: Rect, anchor: Top, position: [0, 40], size: [400, 60] }
          - { type: Text, text: "" }
          - { type: InputField, characterLimit: 5 }
)";

TEST(InputField, AClickFocusesItAndTypedTextGoesIntoItsTextByCharacters) {
  engine::Runtime rt;
  testing::addScene(rt, kNameEntry);
  InputLayer input(rt);
  auto& text = *rt.findByPath("/NamePnl/Field")->getComponent<ui::Text>();
  input.text("ignored");  // nothing is focused yet
  EXPECT_EQ(text.text(), "");
  const Vec2 at = input.layout().find("/NamePnl/Field")->rect.centre();
  input.press(at);
  input.release(at);
  ASSERT_EQ(input.focusedPath(), "/NamePnl/Field");
  // Without the control character seven characters remain, and the limit keeps Z, o, ë, the space
  // and A. Those five take six bytes in UTF-8, so a limit counted in bytes would have lost the A.
  input.text("Zoë\x01 Ann");  // a control character is left out; the limit counts characters
  EXPECT_EQ(text.text(), "Zoë A");
  input.key(Key::Backspace);
  input.key(Key::Backspace);
  input.key(Key::Backspace);
  EXPECT_EQ(text.text(), "Zo");  // the two bytes of ë went together
  input.text("\xff\xfe");  // not UTF-8
  EXPECT_EQ(text.text(), "Zo");
  input.key(Key::Enter);
  EXPECT_EQ(input.focusedPath(), "");
}

TEST(InputField, TypingWithNothingFocusedGoesIntoTheFieldShown) {
  engine::Runtime rt;
  testing::addScene(rt, kNameEntry);
  InputLayer input(rt);
  // No click is needed: the layer finds the field on screen by itself and reports whether there
  // was one.
  EXPECT_TRUE(input.focusShownField());
  EXPECT_EQ(input.focusedPath(), "/NamePnl/Field");
  input.text("Ann");
  EXPECT_EQ(rt.findByPath("/NamePnl/Field")->getComponent<ui::Text>()->text(), "Ann");
  rt.findByPath("/NamePnl")->setActive(false);
  EXPECT_FALSE(input.focusShownField());  // none shown
}

}  // namespace
}  // namespace sniper::input
