/*
 * Follows an interstitial from preload to show: a key and initialize() come first, a preload is
 * answered in the next frame, and a show uses it up. Readiness set by the test takes effect at
 * once and outranks a preload still waiting.
 */
#include "platform/sdk/applovin_network.h"

#include <gtest/gtest.h>

#include "platform/engine/runtime.h"

namespace sniper::sdk {
namespace {

class AppLovinNetworkTest : public ::testing::Test {
 protected:
  AppLovinNetwork& applovin() { return rt.service<AppLovinNetwork>(); }
  void start(const std::string& key) {
    applovin().setSdkKey(key);
    applovin().initialize();
  }
  engine::Runtime rt;
};

TEST_F(AppLovinNetworkTest, APreloadArrivesInTheNextFrameWhenPreloadsSucceed) {
  start("key");
  applovin().setLoadsSucceed(true);
  applovin().preloadInterstitial();
  EXPECT_FALSE(applovin().hasPreloadedInterstitial());
  rt.step();
  EXPECT_TRUE(applovin().hasPreloadedInterstitial());
  applovin().showInterstitial();
  EXPECT_FALSE(applovin().hasPreloadedInterstitial());
  // Nothing is preloaded any more, so this call does not count as shown.
  applovin().showInterstitial();
  EXPECT_EQ(applovin().shownCount(), 1);
}

TEST_F(AppLovinNetworkTest, WithoutAKeyNothingIsEverPreloaded) {
  start("");
  EXPECT_FALSE(applovin().initialized());
  // Even forced readiness has no effect without a key.
  applovin().setReady(true);
  applovin().preloadInterstitial();
  rt.step();
  EXPECT_FALSE(applovin().hasPreloadedInterstitial());
}

TEST_F(AppLovinNetworkTest, ReadinessOverridesAPreloadOnItsWay) {
  start("key");
  applovin().preloadInterstitial();  // would fail: no fill yet
  // Set before the step, so the failure due in that frame must not undo it.
  applovin().setReady(true);
  rt.step();
  EXPECT_TRUE(applovin().hasPreloadedInterstitial());
  applovin().setReady(false);
  EXPECT_FALSE(applovin().hasPreloadedInterstitial());
}

}  // namespace
}  // namespace sniper::sdk
