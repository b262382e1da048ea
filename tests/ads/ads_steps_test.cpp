// The script steps that steer the stand-in networks: mistakes fail the step with a message
// naming them, and the expectations compare what really happened.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "script_runner.h"
#include "support/temp_dir.h"

namespace sniper::app {
namespace {

const std::filesystem::path kFixture = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/ads";

// Each test gets a fresh folder, but runs within one test share it: script.yaml is overwritten
// each time, while the data folder stays in place.
class AdsStepsTest : public ::testing::Test {
 protected:
  // Runs the steps after a set-up that gives slot 3 its offline rewarded list.
  std::pair<int, std::string> run(const std::string& steps) {
    const auto file = dir_.path() / "script.yaml";
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // runScript opens the file. Three steps come first, which makes the caller's first step number
    // 4. The caller's text is appended as it is, so it needs the same two-space indent.
    std::ofstream(file) << "content: " << kFixture.string() << "\nstore: { ID_1: unit, ID_5: game }\nsteps:\n"
                        << "  - frames: 1\n"
                        << "  - call: { target: /AdsManager#AdsSequence, op: InspectorRewardAdsInit_Withoutnet }\n"
                        << "  - call: { target: /AdsManager#AdsSequence, op: AdsIdsInit_withoutNet }\n"
                        << steps;
    std::ostringstream out, err;
    ScriptOptions options;
    options.dataDir = dir_.path() / "data";
    // Only the exit code and the error text go back to the test; what the script writes to out is
    // dropped.
    const int code = runScript(file, options, out, err);
    return {code, err.str()};
  }
  testing::TempDir dir_;
};

TEST_F(AdsStepsTest, MistakesInAnAdsStepAreNamed) {
  const struct {
    std::string step;
    std::string message;
  } cases[] = {
      {"  - ads: { network: Chartboost, ready: true }\n", "AdmobInterstitial, AdmobRewarded, AdmobBanner, UnityAds or AppLovin"},
      {"  - ads: { ready: true }\n", "ads needs a network"},
      {"  - ads: { network: UnityAds, ready: maybe }\n", "ads' ready needs true or false"},
      {"  - ads: { network: UnityAds, next: watched }\n", "finished, skipped, closed, failed or clicked"},
      {"  - ads: { network: UnityAds, loads: fail }\n", "UnityAds loads by itself"},
      {"  - ads: { network: AdmobRewarded, loads: sometimes }\n", "succeed or fail"},
      {"  - ads: { network: AdmobBanner, next: finished }\n", "AdmobBanner plays no videos"},
      {"  - ads: { network: AppLovin, placement: video, ready: true }\n", "AppLovin has no placements"},
      {"  - ads: { network: AdmobRewarded, redy: true }\n", "unknown key 'redy'"},
      {"  - ads: [AdmobRewarded]\n", "ads needs a map"},
      {"  - expect: { ads_requests: AdmobRewarded.show }\n", "ads_requests needs a list"},
      {"  - expect: { rewarded_completed: lots }\n", "rewarded_completed needs a whole number"},
      {"  - expect: { rewarded_loaded: { AdmobLoaded: true } }\n", "unknown flag 'AdmobLoaded'"},
  };
  for (const auto& c : cases) {
    const auto [code, err] = run(c.step);
    EXPECT_EQ(code, 1) << c.step;
    // Step 4 is the one under test; a failure in the set-up would carry a lower number and be
    // caught here.
    EXPECT_NE(err.find("step 4"), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST_F(AdsStepsTest, RequestChecksCoverWhatCameSinceTheLastCheck) {
  // The first check covers the set-up steps too, where unit and game are the stored ID_1 and ID_5.
  // The empty list holds because no step runs between the two checks. The last list leaves out a
  // request, so the script has to fail.
  const auto [code, err] = run(R"(  - expect: { ads_requests: [AdmobInterstitial.create, AdmobInterstitial.load, AdmobRewarded.load(unit),
                                  UnityAds.initialize(game), AppLovin.setSdkKey, AppLovin.initialize,
                                  AppLovin.setEventListener(AdsManager), AppLovin.preloadInterstitial] }
  - expect: { ads_requests: [] }
  - ads: { network: UnityAds, ready: true, placement: rewardedVideo }
  - call: { target: /AdsManager#AdsSequence, op: ShowRewardedAds, args: [3] }
  - expect: { ads_requests: [UnityAds.show(rewardedVideo)] }
)");
  EXPECT_EQ(code, 1);
  // Asking whether an ad is ready counts as a request, and lists are compared whole: one extra
  // entry fails the step although the show is there.
  EXPECT_NE(err.find("expected [UnityAds.show(rewardedVideo)], found [UnityAds.isReady(rewardedVideo), UnityAds.show(rewardedVideo)]"),
            std::string::npos)
      << err;
}

TEST_F(AdsStepsTest, LoadsThatFailKeepTheRewardedFlagDown) {
  // No frame runs between the last LoadRewarded and its check, so the flag must be up when that
  // call returns. The frame after the switch to succeed gives a load time to arrive first.
  const auto [code, err] = run(R"(  - ads: { network: AdmobRewarded, loads: fail }
  - frames: 1
  - call: { target: /AdsManager#AdsSequence, op: LoadRewarded }
  - frames: 1
  - call: { target: /AdsManager#AdsSequence, op: LoadRewarded }
  - expect: { rewarded_loaded: { AdmobRewardLoaded: false, UnityRewardLoaded: false } }
  - ads: { network: AdmobRewarded, loads: succeed }
  - frames: 1
  - call: { target: /AdsManager#AdsSequence, op: LoadRewarded }
  - expect: { rewarded_loaded: { AdmobRewardLoaded: true, FbRewardLoaded: false } }
)");
  EXPECT_EQ(code, 0) << err;
}

}  // namespace
}  // namespace sniper::app
