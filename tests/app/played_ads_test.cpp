#include "played_ads.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/runtime.h"
#include "platform/sdk/ad_screen.h"
#include "platform/sdk/admob_network.h"
#include "script_runner.h"
#include "support/temp_dir.h"
#include "support/case_printer.h"

namespace sniper::app {
namespace {

using ::sniper::testing::PrintTo;

const std::filesystem::path kContent = std::filesystem::path(SNIPER_SOURCE_DIR) / "content";

// One row of the decision table: the stand_in_ads value, whether a person plays, and the answer
// expected. The name becomes the test's suffix, so it must be unique and made of letters, digits
// or underscores.
struct ModeCase {
  const char* name;
  const char* setting;
  bool personPlays;
  bool played;
};

class AdsPlayedWhen : public ::testing::TestWithParam<ModeCase> {};

TEST_P(AdsPlayedWhen, TheSettingAndWhoPlaysDecide) {
  const engine::Runtime rt({.settings = {{"stand_in_ads", GetParam().setting}}});
  EXPECT_EQ(adsPlayed(rt, GetParam().personPlays), GetParam().played);
}

// With auto the answer follows who plays: a person gets played ads, a script does not. The two
// explicit values are each paired with the player auto would decide the other way, which shows
// that the setting wins.
INSTANTIATE_TEST_SUITE_P(Modes, AdsPlayedWhen,
                         ::testing::Values(ModeCase{"AutoForAPerson", "auto", true, true},
                                           ModeCase{"AutoForAScript", "auto", false, false},
                                           ModeCase{"PlayedForAScript", "played", false, true},
                                           ModeCase{"SteeredForAPerson", "steered", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayedAdsTest : public ::testing::Test {
 protected:
  // Only the content line is written before the body, so a body may open with settings as well as
  // steps. A second run in the same test starts from the progress the first one saved.
  int run(const std::string& body, std::string* err = nullptr) {
    const auto file = dir_.path() / "script.yaml";
    std::ofstream(file) << "content: " << kContent.string() << "\n" << body;
    std::ostringstream out, errors;
    ScriptOptions options;
    options.dataDir = dir_.path() / "data";
    const int code = runScript(file, options, out, errors);
    if (err) *err = errors.str();
    return code;
  }
  testing::TempDir dir_;
};

// Headless, a script's networks are the steered ones of old: nothing fills, nothing covers the
// screen, and no server is started for the configuration.
TEST_F(PlayedAdsTest, AScriptWithoutTheSettingKeepsTheSteeredNetworks) {
  // The wait of 5.1 seconds goes past the first ad refresh, so the false values mean that nothing
  // filled, not that it was too early to tell. One frame after PlayBtn the next screen is already
  // up, with no interstitial between.
  std::string err;
  EXPECT_EQ(run(R"(steps:
  - wait: 5.1
  - expect: { rewarded_loaded: { AdmobRewardLoaded: false, UnityRewardLoaded: false } }
  - wait_config: 5
  - expect: { log: "no configuration server: config_base_url is empty" }
  - click: /Canvas/MainPanel/PlayBtn
  - frames: 1
  - expect: { active: [/Canvas/ChoosePlayer] }
)", &err), 0) << err;
  // The absence of the ad screen is shown by a script that must fail. An inactive expectation
  // would not do if no such object exists, because it fails for a path that was never there.
  EXPECT_EQ(run(R"(steps:
  - frames: 1
  - expect: { active: [/AdScreen] }
)"), 1);
}

// The order matters: wait_config comes first because the stored ID_1 and the cleared NoInternet
// depend on the configuration having arrived. The interstitial is waited for with wait_real, in
// real seconds, and must be left before ChoosePlayer can be used. The offer is checked on both
// sides of the first refresh, so a button that was enabled from the start would fail the test.
TEST_F(PlayedAdsTest, ThePlayedAdsServeTheContentsConfigurationAndTheOfferGoesLive) {
  std::string err;
  EXPECT_EQ(run(R"(settings: { stand_in_ads: played }
steps:
  - wait_config: 5
  - expect:
      log: "the ad configuration is served from the content's ads/ on http://127.0.0.1:"
      store: { ID_1: demo-admob-rewarded }
      field: { /AdsManager#AdsSequence.NoInternet: false }
  - press: /Canvas/MainPanel/PlayBtn
  - wait_real: 3                                  # an interstitial plays first
  - press: /AdScreen/Video/Leave
  - press: /Canvas/ChoosePlayer/Player0Btn
  - press: /Canvas/InApp/GetCoinsBtn
  - frames: 1
  - expect: { interactable: { /Canvas/VideoPnl/WatchBtn: false } }   # before the first refresh
  - wait: 5.1
  - expect: { interactable: { /Canvas/VideoPnl/WatchBtn: true } }
)", &err), 0) << err;
}

// An address set beforehand must survive playAds, which would otherwise serve the content's own
// ads/ folder. The rest is still switched on: the ad screen shows and rewarded loads succeed.
TEST(PlayAds, AConfigurationServerGivenIsKept) {
  testing::TempDir dir;
  engine::Runtime rt({.contentDir = kContent, .dataDir = dir.path(),
                      .settings = {{"config_base_url", "http://127.0.0.1:9/"}}});
  playAds(rt);
  EXPECT_EQ(rt.settings().text("config_base_url"), "http://127.0.0.1:9/");
  EXPECT_TRUE(rt.service<sdk::AdScreen>().on());
  EXPECT_TRUE(rt.service<sdk::AdmobNetwork>().loadsSucceed(sdk::AdmobFormat::Rewarded));
}

}  // namespace
}  // namespace sniper::app
