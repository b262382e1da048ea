#include "ads/unity_init.h"

#include <gtest/gtest.h>

#include "ads/rewarded_availability.h"
#include "ads_fixture.h"

namespace sniper {
namespace {

using Requests = std::vector<std::string>;

class UnityInitTest : public testing::AdsFixture {
 protected:
  UnityInit& adapter() { return *ads.unityInit; }
};

TEST_F(UnityInitTest, TheInterstitialShowUsesTheDefaultPlacementAndReportsNothing) {
  testing::RewardProbe& screen = probe();
  adapter().initialize("game");
  unity().setReady(true);
  // Reading the requests also clears them, so this call drops those made by initialize and the
  // next one returns just what Show caused.
  requests();
  EXPECT_TRUE(adapter().Show());
  EXPECT_EQ(requests(), (Requests{"UnityAds.isReady", "UnityAds.show"}));
  rt.step();
  EXPECT_EQ(screen.heard, 0);
}

TEST_F(UnityInitTest, ARewardedShowRemembersItsPlacementEvenWhenNothingIsReady) {
  adapter().initialize("game");
  EXPECT_FALSE(adapter().ShowRewardedAd("zone-a"));
  // The placement is kept before readiness is known, so even a refused show changes what the next
  // refresh asks about.
  EXPECT_EQ(adapter().Zone, "zone-a");
  unity().setReady("zone-a", true);
  EXPECT_TRUE(adapter().ShowRewardedAd("zone-a"));
}

TEST_F(UnityInitTest, OnlyAFinishedResultIsReported) {
  testing::RewardProbe& screen = probe();
  adapter().HandleShowResult(sdk::ShowResult::Skipped);
  adapter().HandleShowResult(sdk::ShowResult::Failed);
  EXPECT_EQ(screen.heard, 0);
  adapter().HandleShowResult(sdk::ShowResult::Finished);
  EXPECT_EQ(screen.heard, 1);
}

TEST_F(UnityInitTest, TheRefreshAsksAboutTheRememberedPlacement) {
  adapter().initialize("game");
  unity().setReady("zone-a", true);
  adapter().Loadreward();  // no placement remembered yet: the default one, not ready
  EXPECT_FALSE(rt.service<RewardedAvailability>().UnityRewardLoaded);
  adapter().ShowRewardedAd("zone-a");
  rt.step();
  requests();
  adapter().Loadreward();
  EXPECT_EQ(requests(), Requests{"UnityAds.isReady(zone-a)"});
  EXPECT_TRUE(rt.service<RewardedAvailability>().UnityRewardLoaded);
}

}  // namespace
}  // namespace sniper
