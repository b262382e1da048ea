#include "ads/applovin_init.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace sniper {
namespace {

using Requests = std::vector<std::string>;

class ApplovinInitTest : public testing::AdsFixture {};

TEST_F(ApplovinInitTest, SetUpNamesTheMediationObjectAsListenerAndPreloads) {
  ads.applovinInit->initialize("key");
  EXPECT_EQ(requests(), (Requests{"AppLovin.setSdkKey(key)", "AppLovin.initialize", "AppLovin.setEventListener(AdsManager)",
                                  "AppLovin.preloadInterstitial"}));
  EXPECT_TRUE(applovin().initialized());
  EXPECT_EQ(applovin().eventListener(), "AdsManager");
}

TEST_F(ApplovinInitTest, APreloadedInterstitialShowsOnce) {
  applovin().setLoadsSucceed(true);
  ads.applovinInit->initialize("key");
  EXPECT_FALSE(ads.applovinInit->ShowInterstitial());  // the preload arrives in the next frame
  rt.step();
  EXPECT_TRUE(ads.applovinInit->ShowInterstitial());
  // No frame has run since the first show, so no newer preload can have arrived: the single loaded
  // ad is used up.
  EXPECT_FALSE(ads.applovinInit->ShowInterstitial());
  EXPECT_EQ(applovin().shownCount(), 1);
}

}  // namespace
}  // namespace sniper
