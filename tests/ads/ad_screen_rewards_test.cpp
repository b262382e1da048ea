// The mediation's rewarded videos and interstitials played on the ad screen, as a person meets
// them: the completion event comes only for a video watched to its end and closed.
#include <gtest/gtest.h>

#include "ads/rewarded_availability.h"
#include "ads_fixture.h"
#include "platform/sdk/ad_screen.h"

namespace sniper::testing {
namespace {

class AdScreenRewards : public AdsFixture {
 protected:
  AdScreenRewards() {
    screen().turnOn();
    admob().setLoadsSucceed(sdk::AdmobFormat::Rewarded, true);
    admob().setLoadsSucceed(sdk::AdmobFormat::Interstitial, true);
    unity().setReady(true);
    configure();
    rt.step();  // the loads resolve
  }
  sdk::AdScreen& screen() { return rt.service<sdk::AdScreen>(); }
  void rewardedList(std::vector<std::string> names) { ads.InspectorRewardAdsInit(names, AdsSequence::kRewardedSlot); }
  void playFor(double seconds) { rt.runFrames(static_cast<int>(seconds * 60 + 0.5)); }
  // The player leaves the ad on the screen, and the network's report arrives.
  void leave() {
    screen().leave();
    rt.runFrames(2);
  }
};

TEST_F(AdScreenRewards, AnAdmobVideoClosedBeforeItsEndEarnsNothing) {
  RewardProbe& listener = probe();
  rewardedList({"ADMOBREWARDEDVIDEO"});
  ads.ShowRewardedAds(AdsSequence::kRewardedSlot);
  rt.runFrames(2);
  ASSERT_NE(screen().playing(), nullptr);
  EXPECT_EQ(screen().playing()->title, "AdMob rewarded video");
  playFor(7.5);
  leave();
  EXPECT_EQ(screen().playing(), nullptr);
  EXPECT_EQ(listener.heard, 0);
  playFor(10);  // nothing comes later either
  EXPECT_EQ(listener.heard, 0);
}

TEST_F(AdScreenRewards, AnAdmobVideoPaysOnceWhenClosedAfterItsEnd) {
  RewardProbe& listener = probe();
  rewardedList({"ADMOBREWARDEDVIDEO"});
  ads.ShowRewardedAds(AdsSequence::kRewardedSlot);
  playFor(8);
  ASSERT_NE(screen().playing(), nullptr);
  EXPECT_TRUE(screen().ended()) << screen().played();
  EXPECT_EQ(listener.heard, 0);  // watched, not yet closed
  leave();
  EXPECT_EQ(listener.heard, 1);
  // The next video was loaded as this one opened: a second request plays again.
  ads.ShowRewardedAds(AdsSequence::kRewardedSlot);
  playFor(8);
  leave();
  EXPECT_EQ(listener.heard, 2);
}

TEST_F(AdScreenRewards, AUnityVideoPlaysToItsEndAndIsNotReadyMeanwhile) {
  RewardProbe& listener = probe();
  rewardedList({"UNITYADSREWARDEDVIDEO"});
  ads.ShowRewardedAds(AdsSequence::kRewardedSlot);
  ASSERT_NE(screen().playing(), nullptr);
  EXPECT_FALSE(screen().playing()->leaveAfter.has_value());
  EXPECT_FALSE(unity().isReady("rewardedVideo"));
  playFor(7.9);
  leave();  // refused: the video goes on
  EXPECT_NE(screen().playing(), nullptr);
  EXPECT_EQ(listener.heard, 0);
  playFor(0.2);
  leave();
  EXPECT_EQ(listener.heard, 1);
  EXPECT_TRUE(unity().isReady("rewardedVideo"));
}

TEST_F(AdScreenRewards, AnInterstitialEarnsNothingWatchedOrSkipped) {
  RewardProbe& listener = probe();
  ads.InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL"}, 1);
  ads.ShowInterstitialAds(1);
  ASSERT_NE(screen().playing(), nullptr);
  EXPECT_EQ(screen().playing()->title, "AdMob interstitial");
  playFor(5);
  leave();
  EXPECT_EQ(listener.heard, 0);
  EXPECT_EQ(screen().playing(), nullptr);
}

TEST_F(AdScreenRewards, TheOfferFollowsTheLoadedVideoAtEachRefresh) {
  auto& flags = rt.service<RewardedAvailability>();
  ads.LoadRewarded();
  EXPECT_TRUE(flags.AdmobRewardLoaded);
  EXPECT_TRUE(flags.UnityRewardLoaded);
  rewardedList({"ADMOBREWARDEDVIDEO"});
  ads.ShowRewardedAds(AdsSequence::kRewardedSlot);
  EXPECT_FALSE(flags.AdmobRewardLoaded);  // used up
  rt.runFrames(2);
  ads.LoadRewarded();  // the next one loaded as the video opened, while it plays
  EXPECT_TRUE(flags.AdmobRewardLoaded);
}

}  // namespace
}  // namespace sniper::testing
