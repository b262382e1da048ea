/*
 * Checks the AdMob rewarded video as the mediation holds it, from the state before set-up through
 * load, show and the following load. There is one video object, shared with the network, so set-up
 * records a load but no create. Results come in a later frame, and a test steps the runtime before
 * it checks the log, the completion event or the next request.
 */
#include "ads/admobrewarded_init.h"

#include <gtest/gtest.h>

#include "ads/admob_init.h"
#include "ads/rewarded_availability.h"
#include "ads_fixture.h"

namespace sniper {
namespace {

using sdk::AdmobFormat;
using Requests = std::vector<std::string>;

class AdmobrewardedInitTest : public testing::AdsFixture {
 protected:
  AdmobrewardedInit& rewarded() { return *ads.admobrewardedInit; }
};

// AdsFixture creates the mediation but does not configure it, so there is no ad unit yet and both
// calls must return without touching the network.
TEST_F(AdmobrewardedInitTest, BeforeSetUpNothingIsAsked) {
  EXPECT_FALSE(rewarded().ShowAdmob());
  rewarded().Loadreward();
  EXPECT_TRUE(requests().empty());
  EXPECT_FALSE(rt.service<RewardedAvailability>().AdmobRewardLoaded);
}

TEST_F(AdmobrewardedInitTest, SetUpLoadsTheSharedVideoForTheAdUnit) {
  admob().setLoadsSucceed(AdmobFormat::Rewarded, true);
  rewarded().initialize("unit-r");
  EXPECT_EQ(rewarded().adID, "unit-r");
  EXPECT_EQ(rewarded().rewarded, admob().rewardedVideo());
  EXPECT_EQ(requests(), Requests{"AdmobRewarded.load(unit-r)"});
  EXPECT_EQ(rewarded().rewarded->lastRequest(), standardAdRequest());
  rt.step();
  EXPECT_TRUE(rt.log().contains("HandlerewardedLoaded event received"));
}

TEST_F(AdmobrewardedInitTest, AnOpeningVideoLoadsTheNextAndAWatchedOneIsReported) {
  testing::RewardProbe& screen = probe();
  admob().setLoadsSucceed(AdmobFormat::Rewarded, true);
  admob().setOutcome(AdmobFormat::Rewarded, sdk::VideoOutcome::Clicked);
  rewarded().initialize("unit-r");
  rt.step();
  requests();
  EXPECT_TRUE(rewarded().ShowAdmob());
  EXPECT_EQ(requests(), (Requests{"AdmobRewarded.isLoaded", "AdmobRewarded.show"}));
  rt.step();
  EXPECT_EQ(screen.heard, 1);
  for (const char* line : {"HandlerewardedOpened event received", "HandlerewardedLeftApplication event received",
                           "HandlerewardedClosed event received"})
    EXPECT_TRUE(rt.log().contains(line)) << line;
  // One load for the whole showing: opening asks for the next video and closing adds no second
  // request. The next step completes that load, after which Loadreward() can raise the flag.
  EXPECT_EQ(requests(), Requests{"AdmobRewarded.load(unit-r)"});
  rt.step();
  rewarded().Loadreward();
  EXPECT_TRUE(rt.service<RewardedAvailability>().AdmobRewardLoaded);
}

TEST_F(AdmobrewardedInitTest, AFailedLoadIsLoggedWithItsMessage) {
  rewarded().initialize("unit-r");
  rt.step();
  EXPECT_TRUE(rt.log().contains("HandlerewardedFailedToLoad event received with message: No fill"));
}

}  // namespace
}  // namespace sniper
