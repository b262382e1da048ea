/*
 * Checks when an ad may be left, which outcome its callback hears, and how the ad looks and takes
 * input over a running game. The first tests drive the screen by hand: play an ad, advance its
 * clock by some seconds, then leave. The view tests turn the screen on in a fixture, let frames
 * pass, and press widgets through the input layer, so labels, hit testing and the back key are
 * covered as well. Widgets follow the screen's state as frames run, so those tests step the
 * runtime after playing an ad and before reading its labels.
 */
#include "platform/sdk/ad_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/runtime.h"
#include "platform/input/input_layer.h"
#include "platform/sdk/admob_network.h"
#include "platform/sdk/ad_screen_view.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "support/case_printer.h"

namespace sniper::sdk {
namespace {

using ::sniper::testing::PrintTo;

// The values are the title, the length in seconds, the second from which the ad may be left early,
// and whether it pays a reward. This one can be skipped from 3 s on and is over at 5 s.
const AdRules kInterstitial{"interstitial", 5, 3.0, false};
// Zero lets the player close it from the start, at the cost of the reward.
const AdRules kClosableVideo{"closable video", 8, 0.0, true};
// An empty value means there is no early way out: the ad can be left only after its 8 s.
const AdRules kUnskippableVideo{"unskippable video", 8, std::nullopt, true};

// ---- how an ad may be left, and what leaving it means ----

struct LeaveCase {
  const char* name;
  AdRules rules;
  double played;
  std::optional<VideoOutcome> outcome;  // nothing: the press is refused and the ad plays on
};

class AdScreenLeaving : public ::testing::TestWithParam<LeaveCase> {};

// Leaving is tried once, at the given time. The callback must then have been called exactly once
// with the right outcome, or not at all while the ad keeps playing.
TEST_P(AdScreenLeaving, ThePlayerLeavesOnlyWhenTheNetworkAllowsAndTheEndAloneEarns) {
  engine::Runtime rt;
  AdScreen screen(rt);
  std::vector<VideoOutcome> heard;
  screen.play(GetParam().rules, [&](VideoOutcome o) { heard.push_back(o); });
  screen.advance(GetParam().played);
  screen.leave();
  if (!GetParam().outcome) {
    EXPECT_TRUE(heard.empty());
    EXPECT_NE(screen.playing(), nullptr);
    return;
  }
  // Stops the test here if the callback was not called, because the next line reads the first
  // element.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], *GetParam().outcome);
  EXPECT_EQ(screen.playing(), nullptr);
}

// The limits are inclusive: exactly 3 s is enough to skip and exactly 8 s counts as watched, while
// 7.99 s does not. Leaving early is Skipped for the interstitial but ClosedEarly for the rewarded
// video. At 8.5 s the outcome still comes from the press, as an ad does not leave by itself.
INSTANTIATE_TEST_SUITE_P(
    Rules, AdScreenLeaving,
    ::testing::Values(LeaveCase{"InterstitialBeforeItsSkip", kInterstitial, 2.9, std::nullopt},
                      LeaveCase{"InterstitialSkipped", kInterstitial, 3, VideoOutcome::Skipped},
                      LeaveCase{"InterstitialOver", kInterstitial, 5, VideoOutcome::Finished},
                      LeaveCase{"VideoClosedAtOnce", kClosableVideo, 0, VideoOutcome::ClosedEarly},
                      LeaveCase{"VideoClosedJustBeforeItsEnd", kClosableVideo, 7.99, VideoOutcome::ClosedEarly},
                      LeaveCase{"VideoWatchedToTheEnd", kClosableVideo, 8, VideoOutcome::Finished},
                      LeaveCase{"UnskippableVideoBeforeItsEnd", kUnskippableVideo, 7.9, std::nullopt},
                      LeaveCase{"UnskippableVideoOver", kUnskippableVideo, 8.5, VideoOutcome::Finished}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdScreen, AnAdShownWhileAnotherPlaysWaitsAndStartsFromItsBeginning) {
  engine::Runtime rt;
  AdScreen screen(rt);
  std::vector<std::string> ended;
  screen.play(kInterstitial, [&](VideoOutcome) { ended.push_back("first"); });
  screen.advance(4);
  // The second ad is queued: it neither replaces the first nor resets its clock.
  screen.play(kClosableVideo, [&](VideoOutcome o) { ended.push_back(o == VideoOutcome::Finished ? "second watched" : "second closed"); });
  EXPECT_EQ(screen.playing()->title, "interstitial");
  EXPECT_DOUBLE_EQ(screen.played(), 4);
  // At 4 s the interstitial is past its skip time of 3, so this succeeds and the waiting ad takes
  // its place within the same call.
  screen.leave();
  ASSERT_NE(screen.playing(), nullptr);
  EXPECT_EQ(screen.playing()->title, "closable video");
  EXPECT_DOUBLE_EQ(screen.played(), 0);  // the first one's time is not the second one's
  screen.leave();
  EXPECT_EQ(ended, (std::vector<std::string>{"first", "second closed"}));
}

// ---- the screen as the player sees and presses it ----

// A runtime whose game shows one button, with the ad screen turned on over it.
class AdScreenViewTest : public ::testing::Test {
 protected:
  AdScreenViewTest() {
    engine::GameObject& button = rt.createObject("GameButton");
    auto& rect = button.addComponent<ui::Rect>();
    rect.setAnchor(ui::Anchor::Center);
    rect.setSize({400, 200});
    auto& pressed = button.addComponent<ui::Button>();
    pressed.setCancel(true);  // a pop-up's close button: the back key's, but for the ad over it
    pressed.addListener([this] { ++gamePresses; });
    screen().turnOn();
    // One frame, so that the view exists before a test looks at it.
    rt.step();
  }
  AdScreen& screen() { return rt.service<AdScreen>(); }
  // Built anew on each call, so it shows the widgets as they are now.
  ui::Layout layout() { return ui::Layout(rt); }
  std::string text(const std::string& path) { return rt.findByPath(path)->getComponent<ui::Text>()->text(); }
  // An object that does not exist and one that is inactive both count as not shown.
  bool shown(const std::string& path) {
    engine::GameObject* o = rt.findByPath(path);
    return o && o->activeInHierarchy();
  }
  // A person's click at the centre of the widget at `path`, through the interface's hit test.
  void clickOn(const std::string& path) {
    // Kept in a variable because the widget pointer found below is used for both the press and the
    // release.
    const ui::Layout now = layout();
    const ui::Widget* w = now.find(path);
    ASSERT_NE(w, nullptr) << path << " is not on screen";
    input.press(w->rect.centre());
    input.release(w->rect.centre());
  }
  // Frames are counted at 60 a second, and the half rounds to the nearest whole frame: 3 s gives
  // 180.
  void playFor(double seconds) { rt.runFrames(static_cast<int>(seconds * 60 + 0.5)); }

  engine::Runtime rt;
  // Declared after the runtime it is built on, so it is also destroyed before it.
  input::InputLayer input{rt};
  int gamePresses = 0;
  std::vector<VideoOutcome> heard;
};

TEST_F(AdScreenViewTest, AnAdCoversTheGameUntilThePlayerLeavesIt) {
  EXPECT_FALSE(shown("/AdScreen/Video"));
  screen().play(kInterstitial, [this](VideoOutcome o) { heard.push_back(o); });
  rt.step();
  ASSERT_TRUE(shown("/AdScreen/Video"));
  EXPECT_EQ(text("/AdScreen/Video/Title"), "interstitial");
  input.press({640, 360});  // the game's button, under the ad
  input.release({640, 360});
  EXPECT_EQ(gamePresses, 0);

  EXPECT_EQ(text("/AdScreen/Video/Leave"), "Skip in 3 s");
  clickOn("/AdScreen/Video/Leave");  // not yet
  input.key(input::Key::Back);       // nor by the back key, which stops at the ad
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(gamePresses, 0);
  // The back key is used up by the ad even though leaving is refused; neither the game's cancel
  // button nor the device gets it.
  EXPECT_FALSE(rt.device().backKeyDown());
  playFor(3);
  EXPECT_EQ(text("/AdScreen/Video/Leave"), "Skip");
  clickOn("/AdScreen/Video/Leave");
  EXPECT_EQ(heard, std::vector<VideoOutcome>{VideoOutcome::Skipped});
  // Checked with no frame in between, so the view has to hide within the press itself. The same
  // point that was blocked before then reaches the game's button.
  EXPECT_FALSE(shown("/AdScreen/Video"));  // at once: the next press is the game's
  input.press({640, 360});
  input.release({640, 360});
  EXPECT_EQ(gamePresses, 1);
}

TEST_F(AdScreenViewTest, ARewardedVideoCountsDownToItsRewardOnRealTime) {
  // With the game's time stopped, the countdown can only move if the ad runs on real time.
  rt.time().setTimeScale(0);  // an offer panel stops the game, not the video
  screen().play(kClosableVideo, [this](VideoOutcome o) { heard.push_back(o); });
  rt.step();
  EXPECT_EQ(text("/AdScreen/Video/Screen/Countdown"), "Reward in 8 s");
  EXPECT_EQ(text("/AdScreen/Video/Leave"), "Close: no reward");
  playFor(5);
  // 8 s less the 5 played leaves 3.
  EXPECT_EQ(text("/AdScreen/Video/Screen/Countdown"), "Reward in 3 s");
  EXPECT_EQ(text("/AdScreen/Video/Screen/Progress"), "0:05 / 0:08");
  playFor(3);
  EXPECT_EQ(text("/AdScreen/Video/Screen/Countdown"), "Reward earned");
  EXPECT_EQ(text("/AdScreen/Video/Leave"), "Close");
  EXPECT_TRUE(heard.empty());  // still on screen until closed
  input.key(input::Key::Back);
  EXPECT_EQ(heard, std::vector<VideoOutcome>{VideoOutcome::Finished});
}

TEST_F(AdScreenViewTest, AnUnskippableVideoSaysWhenItMayBeClosed) {
  screen().play(kUnskippableVideo, [this](VideoOutcome o) { heard.push_back(o); });
  // Playing on runs frames too, so the view is built without a separate step.
  playFor(5);
  EXPECT_EQ(text("/AdScreen/Video/Leave"), "Close in 3 s");
  EXPECT_FALSE(rt.findByPath("/AdScreen/Video/Leave")->getComponent<ui::Button>()->interactable());
  // Pressed at 5 of 8 s, so it is refused. It must not be remembered either: after the end nothing
  // is heard until the click.
  input.key(input::Key::Back);
  playFor(3);
  EXPECT_TRUE(heard.empty());
  clickOn("/AdScreen/Video/Leave");
  EXPECT_EQ(heard, std::vector<VideoOutcome>{VideoOutcome::Finished});
}

TEST_F(AdScreenViewTest, TheScreenStaysOverARootMadeAfterIt) {
  engine::GameObject& later = rt.createObject("LaterPanel");
  auto& rect = later.addComponent<ui::Rect>();
  rect.setAnchor(ui::Anchor::TopRight);
  rect.setSize({500, 300});
  later.addComponent<ui::Button>();
  screen().play(kClosableVideo, [this](VideoOutcome o) { heard.push_back(o); });
  rt.step();
  rt.step();  // the old view goes at the end of the frame that made the new one
  const ui::Layout now = layout();
  const ui::Widget* w = now.find("/AdScreen/Video/Leave");
  ASSERT_NE(w, nullptr);
  // The topmost widget at the centre of the leave button has to be that button, though the other
  // root was created later.
  const ui::Widget* hit = now.hit(w->rect.centre());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->object->path(), "/AdScreen/Video/Leave");
  clickOn("/AdScreen/Video/Leave");
  EXPECT_EQ(heard, std::vector<VideoOutcome>{VideoOutcome::ClosedEarly});
}

TEST_F(AdScreenViewTest, ALoadedBannerStandsAtItsPlaceUntilHiddenAndLetsPressesThrough) {
  auto& admob = rt.service<AdmobNetwork>();
  // Tells the network to let banner loads succeed, so that the load below brings a banner.
  admob.setLoadsSucceed(AdmobFormat::Banner, true);
  // Placed at 440, 330 and 400 by 60 in size, the banner has its centre at 640, 360, the point
  // pressed below and also on the game's button.
  auto banner = admob.createBanner("unit", {400, 60}, {BannerAnchor::Custom, 440, 330});
  banner->load({});
  rt.step();  // loaded
  rt.step();  // shown
  ASSERT_TRUE(shown("/AdScreen/Banner"));
  EXPECT_FALSE(shown("/AdScreen/TopBanner"));
  const ui::Box box = layout().find("/AdScreen/Banner")->rect;
  EXPECT_FLOAT_EQ(box.x, 440);
  EXPECT_FLOAT_EQ(box.w, 400);
  input.press({640, 360});  // on the banner, over the game's button
  input.release({640, 360});
  // Unlike a full-screen ad, a banner takes no presses.
  EXPECT_EQ(gamePresses, 1);
  banner->hide();
  rt.step();
  EXPECT_FALSE(shown("/AdScreen/Banner"));
}

}  // namespace
}  // namespace sniper::sdk
