/*
 * Runs the UI components inside a real Runtime and checks what a scene text or a caller can
 * observe of them. A scene is written as text and added to the runtime, its objects are then found
 * by path, and the components on them are driven through their own calls. Calls bound in a scene
 * reach a probe component that records them, while listeners added in code record into variables
 * of the test, so the two routes can be told apart. Each test has a Runtime of its own, so no
 * recorded call or changed setting carries over to another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/case_printer.h"

namespace sniper::ui {
namespace {

using engine::GameObject;
using engine::Runtime;
using testing::addScene;

// A target for bound calls: each call is written to `calls`.
class UiCallProbe : public engine::Component {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Add(int amount) { calls.push_back("Add " + std::to_string(amount)); }
  // Throws without recording anything, so a failed call leaves no entry in `calls`.
  void Fail() { throw std::runtime_error("the bound call broke"); }
  // The names given here are the ones a scene writes after `call:`; renaming one means changing
  // the scene texts below too.
  static void bind(engine::TypeBuilder<UiCallProbe>& t) {
    t.op("Ping", &UiCallProbe::Ping).op("Add", &UiCallProbe::Add).op("Fail", &UiCallProbe::Fail);
  }
};

}  // namespace
}  // namespace sniper::ui

// The quoted name is what the scenes write as `type: UiCallProbe` and after the `#` in a target.
SNIPER_REGISTER_COMPONENT_AS(sniper::ui::UiCallProbe, "UiCallProbe")

namespace sniper::ui {
namespace {

// A panel holding a button bound to the probe: Ping, then Add 5.
constexpr const char* kButtonScene = R"(
objects:
  - name: Probe
    components: [{ type: UiCallProbe }]
  - name: Canvas
    children:
      - name: Panel
        children:
          - name: OkBtn
            components:
              - type: Button
                onClick:
                  - { target: /Probe#UiCallProbe, call: Ping }
                  - { target: /Probe#UiCallProbe, call: Add, arg: 5 }
)";

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { addScene(rt, kButtonScene); }
  // Looked up by path on each use, so the path must match kButtonScene and the scene must be
  // loaded first.
  Button& button() { return *rt.findByPath("/Canvas/Panel/OkBtn")->getComponent<Button>(); }
  std::vector<std::string>& calls() { return rt.findByPath("/Probe")->getComponent<UiCallProbe>()->calls; }

  Runtime rt;
};

TEST_F(ButtonTest, ClickRunsBoundCallsInOrderThenListenersWithTheBoundArgument) {
  // The listener writes into the probe's own list, so a single comparison proves the order across
  // bound calls and listeners.
  button().addListener([this] { calls().push_back("listener"); });
  EXPECT_TRUE(button().click());
  EXPECT_EQ(calls(), (std::vector<std::string>{"Ping", "Add 5", "listener"}));
}

using ::sniper::testing::PrintTo;  // cases print as their names

// One way to keep a button from being clicked. `block` is a plain function pointer, so the lambdas
// given for it can't capture; they get the panel and the button as arguments instead.
struct BlockedCase {
  const char* name;
  void (*block)(GameObject& panel, Button& button);
};

class ButtonBlockedTest : public ButtonTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(ButtonBlockedTest, ClickDoesNothing) {
  int heard = 0;
  button().addListener([&] { ++heard; });
  // The block comes after the listener is added and before the click, so a silent listener is due
  // to the block and not to a missing registration.
  GetParam().block(*rt.findByPath("/Canvas/Panel"), button());
  EXPECT_FALSE(button().click());
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(heard, 0);
}

// The last argument turns `name` into part of the test's name, so names must be unique and hold
// only letters, digits and underscores. ParentInactive switches off only the panel, which shows
// that the state of an ancestor counts as well as the button's own.
INSTANTIATE_TEST_SUITE_P(
    Rules, ButtonBlockedTest,
    ::testing::Values(
        BlockedCase{"NotInteractable", [](GameObject&, Button& b) { b.setInteractable(false); }},
        BlockedCase{"ComponentDisabled", [](GameObject&, Button& b) { b.setEnabled(false); }},
        BlockedCase{"ParentInactive", [](GameObject& panel, Button&) { panel.setActive(false); }},
        BlockedCase{"OwnObjectInactive", [](GameObject&, Button& b) { b.gameObject().setActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, ClickWorksAgainOnceTheBlockIsLifted) {
  button().setInteractable(false);
  // This blocked click must be dropped, not kept for later: the list at the end holds one Ping and
  // one Add, not two of each.
  button().click();
  button().setInteractable(true);
  EXPECT_TRUE(button().click());
  EXPECT_EQ(calls(), (std::vector<std::string>{"Ping", "Add 5"}));
}

TEST_F(ButtonTest, RemoveAllListenersKeepsTheSceneBindings) {
  int heard = 0;
  button().addListener([&] { ++heard; });
  button().removeAllListeners();
  button().click();
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(calls(), (std::vector<std::string>{"Ping", "Add 5"}));
}

TEST_F(ButtonTest, AListenerRemovingListenersDuringAClickLetsTheClickFinish) {
  int second = 0;
  // The remover is added first, so the list is emptied while the second listener is still waiting
  // for its turn in the same click.
  button().addListener([this] { button().removeAllListeners(); });
  button().addListener([&] { ++second; });
  button().click();
  EXPECT_EQ(second, 1);  // this click still ran it
  button().click();
  EXPECT_EQ(second, 1);  // the next one did not
}

TEST(ButtonErrors, AThrowingBindingIsLoggedAndTheRestStillRun) {
  Runtime rt;
  addScene(rt, R"(
objects:
  - name: Probe
    components: [{ type: UiCallProbe }]
  - name: Btn
    components:
      - type: Button
        onClick:
          - { target: /Probe#UiCallProbe, call: Fail }
          - { target: /Probe#UiCallProbe, call: Ping }
)");
  Button& button = *rt.findByPath("/Btn")->getComponent<Button>();
  int heard = 0;
  // On both routes the failing call comes before the working one, so the Ping and the count of 1
  // show that the run goes on past an exception.
  button.addListener([] { throw std::runtime_error("the listener broke"); });
  button.addListener([&] { ++heard; });
  button.click();
  EXPECT_EQ(rt.findByPath("/Probe")->getComponent<UiCallProbe>()->calls, std::vector<std::string>{"Ping"});
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(rt.log().contains("the bound call broke"));
  EXPECT_TRUE(rt.log().contains("the listener broke"));
  // The log must also give the button's path, so that a broken binding can be traced to its
  // object.
  EXPECT_TRUE(rt.log().contains("/Btn"));
}

TEST(ButtonCopies, ACopiedButtonKeepsItsBindingsButNotTheOriginalsListeners) {
  Runtime rt;
  addScene(rt, R"(
objects:
  - name: Row
    components: [{ type: UiCallProbe }]
    children:
      - name: Btn
        components: [{ type: Button, onClick: [{ target: /Row#UiCallProbe, call: Ping }] }]
)");
  GameObject& row = *rt.findByPath("/Row");
  int originalHeard = 0;
  row.find("Btn")->getComponent<Button>()->addListener([&] { ++originalHeard; });
  // The binding's target, /Row, lies inside the copied tree. The copy's click must therefore reach
  // the copy's own probe and leave the original's list empty.
  GameObject& copy = rt.instantiate(row);
  copy.find("Btn")->getComponent<Button>()->click();
  EXPECT_EQ(originalHeard, 0);
  EXPECT_EQ(copy.getComponent<UiCallProbe>()->calls, std::vector<std::string>{"Ping"});
  EXPECT_TRUE(row.getComponent<UiCallProbe>()->calls.empty());
}

TEST(ButtonScene, FieldsLoadFromTheSceneFile) {
  Runtime rt;
  rt.assets().add(std::make_shared<media::Sprite>("SoundOff"));
  addScene(rt, R"(
objects:
  - name: Btn
    components: [{ type: Button, interactable: false, sprite: SoundOff }]
)");
  const Button& button = *rt.findByPath("/Btn")->getComponent<Button>();
  EXPECT_FALSE(button.interactable());
  // ASSERT ends the test here when no sprite was loaded, before the next line would dereference
  // it.
  ASSERT_TRUE(button.sprite());
  EXPECT_EQ(button.sprite()->name(), "SoundOff");
}

TEST(VolumeIcon, TheSwitchShowsTheMasterVolumeWhoeverSetItFromTheFirstFrameOn) {
  Runtime rt;
  for (const char* name : {"SoundOff", "SoundOn"}) rt.assets().add(std::make_shared<media::Sprite>(name));
  // Set before the scene exists, and the button starts with SoundOn, so reading SoundOff after one
  // step means the icon took the volume from the device itself.
  rt.device().setMasterVolume(0);  // turned off in another scene
  addScene(rt, R"(
objects:
  - name: Btn
    components: [{ type: Button, sprite: SoundOn }, { type: VolumeIcon, off: SoundOff, on: SoundOn }]
)");
  const Button& button = *rt.findByPath("/Btn")->getComponent<Button>();
  rt.step();
  EXPECT_EQ(button.sprite()->name(), "SoundOff");
  rt.device().setMasterVolume(0.5f);
  rt.step();
  EXPECT_EQ(button.sprite()->name(), "SoundOn");
}

TEST(ImageFill, FillAmountStaysWithinZeroAndOne) {
  struct Case {
    float set;
    float read;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Runtime rt;
  Image& image = rt.createObject("Gauge").addComponent<Image>();
  EXPECT_EQ(image.fillAmount(), 1.0f);  // full until told otherwise
  // Each expected value differs from the one before it (1, then 0.25, 0, 1, 0, 1, 0), so a call
  // that was ignored would show. NaN has to read as 0.
  for (const Case& c : {Case{0.25f, 0.25f}, Case{-0.5f, 0.0f}, Case{1.5f, 1.0f}, Case{nan, 0.0f},
                        Case{inf, 1.0f}, Case{-inf, 0.0f}}) {
    image.setFillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.read) << "set " << c.set;
  }
}

TEST(ImageFill, ASceneValueOutOfRangeReadsClamped) {
  Runtime rt;
  // Here the value comes in by loading, not through setFillAmount, and the limit must hold there
  // too: 3 reads as 1.
  addScene(rt, "objects: [{ name: Bar, components: [{ type: Image, fillAmount: 3 }] }]");
  EXPECT_EQ(rt.findByPath("/Bar")->getComponent<Image>()->fillAmount(), 1.0f);
}

TEST(TextAndRect, FieldsLoadAndChange) {
  Runtime rt;
  addScene(rt, R"(
objects:
  - name: Timer
    components: [{ type: Text, text: "01:30" }, { type: Rect, size: [32, 8] }]
)");
  GameObject& timer = *rt.findByPath("/Timer");
  Text& text = *timer.getComponent<Text>();
  EXPECT_EQ(text.text(), "01:30");
  text.setText("01:29");
  EXPECT_EQ(text.text(), "01:29");
  Rect& rect = *timer.getComponent<Rect>();
  rect.setSize(rect.size() + engine::Vec2(16, 0));
  EXPECT_EQ(rect.size(), engine::Vec2(48, 8));
}

// A slider from 10 to 40 that starts at 25, watched in two ways: `heard` keeps the values given to
// the listener, and pings() counts the runs of the scene binding.
class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    addScene(rt, R"(
objects:
  - name: Probe
    components: [{ type: UiCallProbe }]
  - name: Zoom
    components:
      - type: Slider
        minValue: 10
        maxValue: 40
        value: 25
        onValueChanged: [{ target: /Probe#UiCallProbe, call: Ping }]
)");
    // Added after the scene is loaded, so `heard` holds only what the tests themselves cause.
    slider().addListener([this](float v) { heard.push_back(v); });
  }
  Slider& slider() { return *rt.findByPath("/Zoom")->getComponent<Slider>(); }
  size_t pings() { return rt.findByPath("/Probe")->getComponent<UiCallProbe>()->calls.size(); }

  Runtime rt;
  std::vector<float> heard;
};

TEST_F(SliderTest, SetValueClampsIntoTheRangeAndTellsOnlyOfChanges) {
  struct Case {
    float set;
    float read;
    bool told;
  };
  // The cases share one slider and depend on their order. 99 is cut to 40 and told as 40; 45 is
  // cut to 40 as well, which the slider already holds, so nothing is told. NaN leaves it at 10,
  // also untold.
  for (const Case& c : {Case{30, 30, true}, Case{30, 30, false}, Case{99, 40, true}, Case{45, 40, false},
                        Case{-5, 10, true}, Case{std::numeric_limits<float>::quiet_NaN(), 10, false}}) {
    heard.clear();
    // The probe's list only grows, so the count is compared with the one taken before the call,
    // while `heard` is simply cleared.
    const size_t pingsBefore = pings();
    slider().setValue(c.set);
    EXPECT_EQ(slider().value(), c.read) << "set " << c.set;
    EXPECT_EQ(heard, c.told ? std::vector<float>{c.read} : std::vector<float>{}) << "set " << c.set;
    EXPECT_EQ(pings() - pingsBefore, c.told ? 1u : 0u) << "set " << c.set;
  }
}

TEST_F(SliderTest, MovingTheRangePastTheValueClampsItAndTells) {
  // The value 25 no longer fits under 20, so it moves to 20, and this is the one change told in
  // the whole test.
  slider().setMaxValue(20);
  EXPECT_EQ(slider().value(), 20);
  // The ends are now 22 and 20, and 20 still lies between them, so the value stays and nothing is
  // told.
  slider().setMinValue(22);  // a range given backwards still holds the value between its ends
  EXPECT_EQ(slider().value(), 20);
  slider().setMinValue(5);
  // Widening the range to 5 to 60 doesn't bring back the earlier 25.
  slider().setMaxValue(60);
  EXPECT_EQ(slider().value(), 20);
  EXPECT_EQ(heard, std::vector<float>{20});
}

TEST_F(SliderTest, RemoveAllListenersKeepsTheSceneBindings) {
  slider().removeAllListeners();
  // 12 is inside the range and differs from 25, so it is a real change that the binding must
  // report.
  slider().setValue(12);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(pings(), 1u);
}

TEST(SliderScene, AValueOutsideTheSceneRangeReadsClamped) {
  Runtime rt;
  addScene(rt, "objects: [{ name: S, components: [{ type: Slider, minValue: 2, maxValue: 4, value: 9 }] }]");
  EXPECT_EQ(rt.findByPath("/S")->getComponent<Slider>()->value(), 4);
}

}  // namespace
}  // namespace sniper::ui
