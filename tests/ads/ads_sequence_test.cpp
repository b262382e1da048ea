#include "ads/ads_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>

#include "ads/admob_banner.h"
#include "ads/admob_init.h"
#include "ads/applovin_init.h"
#include "ads/admobrewarded_init.h"
#include "ads/rewarded_availability.h"
#include "ads/unity_init.h"
#include "ads_fixture.h"
#include "platform/engine/scene_loader.h"
#include "platform/store/progress_store.h"

namespace sniper {
namespace {

using sdk::AdmobFormat;
using sdk::VideoOutcome;
using testing::AdsFixture;
using Requests = std::vector<std::string>;
using enum MyInterstitialAdsMediation;

// Gives direct access to the slot lists, so a test can also put in codes that no network name
// produces.
class AdsSequenceTest : public AdsFixture {
 protected:
  // Returns the live list, not a copy: a later setter call on the same slot changes what the
  // reference shows.
  const std::vector<MyInterstitialAdsMediation>& interstitials(int slot) {
    return ads.scenesArray[slot].interstialScene.interstitialAndVideoDetails;
  }
  void setRewardedList(std::vector<MyRewardedVideoAdsMediation> list) {
    ads.scenesArray[AdsSequence::kRewardedSlot].rewardedScene.RewardedVideoDetails = std::move(list);
  }
  // Counts the lines whose whole text equals `text`; a longer line that merely includes it does
  // not count.
  int logCount(const std::string& text) {
    const auto& lines = rt.log().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; }));
  }
};

// ---- configuration ----

TEST(AdNetworkNames, ListItemsTakeTheCodeOfTheMemberNamedExactlyElseZero) {
  // Each row looks the same names up in all three enums. A name gives one code at its own
  // position, so the result is as long as the input: "FACEBOOKREWARDED" in the middle of its row
  // gives 0 as interstitial, 2 as rewarded and 0 as native.
  const struct {
    std::vector<std::string> names;
    std::vector<int> interstitial, rewarded, native;
  } cases[] = {
      {{"ADMOBINTERSTITIAL", "UNITYADS"}, {2, 1}, {0, 0}, {0, 0}},
      {{"ADMOBINTERSTITIAL", " UNITYADS"}, {2, 0}, {0, 0}, {0, 0}},  // a blank is part of the name
      {{""}, {0}, {0}, {0}},
      {{"EMPTY"}, {0}, {0}, {0}},  // EMPTY (-1) is never matched
      {{"CHARTBOOST", "STARTAPPINTERSTITIAL", "APPLOVININTERSTITIAL"}, {5, 4, 3}, {0, 0, 0}, {0, 0, 0}},
      {{"ADMOBREWARDEDVIDEO", "FACEBOOKREWARDED", "admobrewardedvideo"}, {0, 0, 0}, {1, 2, 0}, {0, 0, 0}},
      {{"AdmobNative", "FacebookNative"}, {0, 0}, {0, 0}, {1, 0}},
  };
  // The first name labels a failure, so every row needs at least one name, if only an empty one.
  for (const auto& c : cases) {
    std::vector<int> got;
    for (auto code : codesNamed<MyInterstitialAdsMediation>(c.names)) got.push_back(static_cast<int>(code));
    EXPECT_EQ(got, c.interstitial) << c.names[0];
    got.clear();
    for (auto code : codesNamed<MyRewardedVideoAdsMediation>(c.names)) got.push_back(static_cast<int>(code));
    EXPECT_EQ(got, c.rewarded) << c.names[0];
    got.clear();
    for (auto code : codesNamed<MyNativeAdsMediation>(c.names)) got.push_back(static_cast<int>(code));
    EXPECT_EQ(got, c.native) << c.names[0];
  }
}

// Slot 4 first gets three entries and then one. Only the last remains, since a setter replaces the
// list and does not append to it, and slot 0 stays empty.
TEST_F(AdsSequenceTest, InspectorSettersReplaceTheListsOfTheirSlot) {
  ads.InspectorInterstitialAdsInit({"UNITYADS", "UNITYADS", "ADMOBINTERSTITIAL"}, 4);
  ads.InspectorInterstitialAdsInit({"APPLOVININTERSTITIAL"}, 4);
  ads.InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
  // "nothing" matches no member and so becomes code 0, which is FacebookNative in this enum. An
  // unknown name is not dropped from the list.
  ads.InspectorNativeAdsInit({"AdmobNative", "nothing"}, 3);
  EXPECT_EQ(interstitials(4), std::vector{APPLOVININTERSTITIAL});
  EXPECT_TRUE(interstitials(0).empty());
  EXPECT_EQ(ads.scenesArray[3].rewardedScene.RewardedVideoDetails,
            std::vector{MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO});
  EXPECT_EQ(ads.scenesArray[3].nativeAdScene.NativeDetails,
            (std::vector{MyNativeAdsMediation::AdmobNative, MyNativeAdsMediation::FacebookNative}));
}

// The fixture has already run the first frame, so the values are read without another step. -1
// marks a slot that has had no request yet.
TEST_F(AdsSequenceTest, FirstFrameResetsTheCursorsAndSaysStart) {
  EXPECT_TRUE(std::all_of(ads.sceneNumb.begin(), ads.sceneNumb.end(), [](int v) { return v == -1; }));
  EXPECT_TRUE(std::all_of(ads.Sub_scene.begin(), ads.Sub_scene.end(), [](int v) { return v == -1; }));
  EXPECT_EQ(logCount("Start"), 1);
}

// ---- interstitial waterfall ----

TEST_F(AdsSequenceTest, WaterfallGoesOnUntilANetworkShowsThenTheNextRequestRotatesToTheStart) {
  ads.InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL", "UNITYADS", "APPLOVININTERSTITIAL"}, 0);
  configure();
  // Only the last network of the list has an ad, so the request has to walk through all three
  // positions.
  applovin().setReady(true);
  forgetRequests();

  ads.ShowInterstitialAds(0);
  // AdMob has nothing loaded, so it starts a load for a later request and the walk moves on at
  // once, without waiting for that load.
  EXPECT_EQ(requests(), (Requests{"AdmobInterstitial.isLoaded", "AdmobInterstitial.load(int-unit)", "UnityAds.isReady",
                                  "AppLovin.hasPreloadedInterstitial", "AppLovin.showInterstitial"}));
  EXPECT_TRUE(ads.run);
  // The cursor stays on the position that showed: 2, AppLovin.
  EXPECT_EQ(ads.Sub_scene[0], 2);
  EXPECT_EQ(ads.sceneNumb[0], 0);
  EXPECT_EQ(applovin().shownCount(), 1);

  ads.ShowInterstitialAds(0);  // 2 + 1 reaches the end: starts again at position 0
  EXPECT_EQ(requests(), (Requests{"AdmobInterstitial.isLoaded", "AdmobInterstitial.load(int-unit)", "UnityAds.isReady",
                                  "AppLovin.hasPreloadedInterstitial"}));
  // AppLovin's one interstitial was used up by the first request, so this walk ends with nothing
  // shown. The cursor is again 2, the last position tried.
  EXPECT_FALSE(ads.run);
  EXPECT_EQ(ads.Sub_scene[0], 2);
}

TEST_F(AdsSequenceTest, ARequestStartsPastTheLastPositionAndNeverWrapsInsideItself) {
  ads.InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL", "UNITYADS", "APPLOVININTERSTITIAL"}, 0);
  configure();
  unity().setReady(true);
  ads.ShowInterstitialAds(0);  // Unity Ads shows: the cursor is at 1
  ASSERT_EQ(ads.Sub_scene[0], 1);
  rt.step();
  unity().setReady(false);
  // AdMob at position 0 is ready on purpose: if the walk wrapped inside one request, AdMob would
  // be asked and would show.
  admob().setReady(AdmobFormat::Interstitial, true);
  forgetRequests();

  ads.ShowInterstitialAds(0);  // starts at 2: AppLovin has nothing, and AdMob at 0 is not asked
  EXPECT_EQ(requests(), Requests{"AppLovin.hasPreloadedInterstitial"});
  EXPECT_FALSE(ads.run);
  // The cursor moves even when nothing shows. Were it left at 1, the next request would start at 2
  // again and never reach AdMob.
  EXPECT_EQ(ads.Sub_scene[0], 2);

  ads.ShowInterstitialAds(0);  // 2 + 1 wraps to 0: AdMob shows
  EXPECT_EQ(requests(), (Requests{"AdmobInterstitial.isLoaded", "AdmobInterstitial.show"}));
  EXPECT_TRUE(ads.run);
  EXPECT_EQ(ads.Sub_scene[0], 0);
  EXPECT_EQ(ads.k, static_cast<int>(ADMOBINTERSTITIAL));
  // The network reports the opening in the frame after the show call, so the log is read only
  // after a step.
  rt.step();
  EXPECT_TRUE(rt.log().contains("HandleInterstitialOpened event received"));
}

TEST_F(AdsSequenceTest, SlotsKeepTheirOwnCursors) {
  ads.InspectorInterstitialAdsInit({"UNITYADS", "APPLOVININTERSTITIAL"}, 1);
  ads.InspectorInterstitialAdsInit({"UNITYADS", "APPLOVININTERSTITIAL"}, 2);
  configure();
  // Neither network is ready, so slot 1 tries both positions and its cursor ends at 1, while slot
  // 2 must still be untouched.
  ads.ShowInterstitialAds(1);
  EXPECT_EQ(ads.Sub_scene[1], 1);
  EXPECT_EQ(ads.sceneNumb[2], -1);
  forgetRequests();
  ads.ShowInterstitialAds(2);  // slot 2's first request starts at its position 0
  EXPECT_EQ(requests(), (Requests{"UnityAds.isReady", "AppLovin.hasPreloadedInterstitial"}));
}

TEST_F(AdsSequenceTest, AShorterListAfterReconfigurationRestartsAtItsFirstPosition) {
  // StartApp entries never show, so one request passes over all four positions and leaves the
  // cursor at 3, a convenient way to move it far along.
  ads.InspectorInterstitialAdsInit({"STARTAPPINTERSTITIAL", "STARTAPPINTERSTITIAL", "STARTAPPINTERSTITIAL",
                                    "STARTAPPINTERSTITIAL"}, 0);
  configure();
  ads.ShowInterstitialAds(0);
  ASSERT_EQ(ads.Sub_scene[0], 3);
  ads.InspectorInterstitialAdsInit({"UNITYADS", "ADMOBINTERSTITIAL"}, 0);
  unity().setReady(true);
  forgetRequests();
  ads.ShowInterstitialAds(0);  // the cursor (3) lies outside the new list of 2
  EXPECT_EQ(requests(), (Requests{"UnityAds.isReady", "UnityAds.show"}));
  // Position 0 was tried and showed, so the old cursor of 3 is gone and the rotation goes on
  // within the new length.
  EXPECT_EQ(ads.Sub_scene[0], 0);
}

TEST_F(AdsSequenceTest, StartAppEntriesNeverShow) {
  ads.InspectorInterstitialAdsInit({"STARTAPPINTERSTITIAL"}, 0);
  configure();
  // Every other network is ready, so an empty journal proves that a StartApp entry is not handed
  // to one of them.
  admob().setReady(AdmobFormat::Interstitial, true);
  unity().setReady(true);
  applovin().setReady(true);
  forgetRequests();
  ads.ShowInterstitialAds(0);
  ads.ShowInterstitialAds(0);
  EXPECT_TRUE(requests().empty());
  EXPECT_FALSE(ads.run);
  // With one entry the cursor goes to 0, and the second request wraps from 0 + 1 back to 0.
  EXPECT_EQ(ads.Sub_scene[0], 0);
}

TEST_F(AdsSequenceTest, FacebookChartboostAndUnknownEntriesAreServedByAdmob) {
  configure();
  admob().setReady(AdmobFormat::Interstitial, true);
  // Code 9 belongs to no member, which covers the fallback for unknown values. It is written into
  // the list directly, since a name lookup could only give 0 for it.
  for (auto code : {FACEBOOKINTERSTITIAL, CHARTBOOST, ADMOBINTERSTITIAL, static_cast<MyInterstitialAdsMediation>(9)}) {
    ads.scenesArray[0].interstialScene.interstitialAndVideoDetails = {code};
    forgetRequests();
    ads.ShowInterstitialAds(0);
    EXPECT_EQ(requests(), (Requests{"AdmobInterstitial.isLoaded", "AdmobInterstitial.show"})) << static_cast<int>(code);
    // AdMob is made ready once for all four codes, so each show must be closed and reloaded before
    // the next code asks; without these frames the next `isLoaded` would find nothing to show.
    rt.runFrames(2);  // closed, then reloaded
  }
}

TEST_F(AdsSequenceTest, RequestsBeforeTheConfigurationTryNothing) {
  for (int slot = 0; slot < AdsSequence::kSlotCount; ++slot) {
    ads.ShowInterstitialAds(slot);
    ads.ShowRewardedAds(slot);
  }
  EXPECT_TRUE(requests().empty());
  // A request on an empty list returns before it touches the cursor, so the slot still counts as
  // never asked.
  EXPECT_EQ(ads.sceneNumb[0], -1);

  // The second round separates the two reasons for silence: now the networks are ready to be
  // asked, and the empty lists alone stop the requests.
  configure();  // networks set up, lists still empty
  forgetRequests();
  for (int slot = 0; slot < AdsSequence::kSlotCount; ++slot) {
    ads.ShowInterstitialAds(slot);
    ads.ShowRewardedAds(slot);
  }
  EXPECT_TRUE(requests().empty());
}

TEST_F(AdsSequenceTest, SlotNumbersOutsideZeroToFourAreLoggedAndIgnored) {
  // All valid slots get entries first. If a bad number were clamped or wrapped onto one of them, a
  // request would show up in the journal.
  for (int slot = 0; slot < AdsSequence::kSlotCount; ++slot) ads.InspectorInterstitialAdsInit({"UNITYADS"}, slot);
  ads.InspectorRewardAdsInit_Withoutnet();
  configure();
  forgetRequests();
  // -1 and 5 lie just outside the slots. 9 would still fit the ten-entry cursor array, and 10 is
  // just past it, so the check must use the slot count and not the array size. The two extremes
  // would overflow if the number were used in arithmetic before the check.
  for (int slot : {-1, 5, 9, 10, INT_MIN, INT_MAX}) {
    rt.log().clear();
    ads.ShowInterstitialAds(slot);
    ads.ShowRewardedAds(slot);
    ads.InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL"}, slot);
    ads.InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, slot);
    ads.InspectorNativeAdsInit({"AdmobNative"}, slot);
    // Five calls, five lines: each entry point reports the bad slot itself, exactly once. The log
    // is cleared in each round to keep this count exact.
    ASSERT_EQ(rt.log().lines().size(), 5u) << slot;
    for (const auto& line : rt.log().lines()) {
      EXPECT_EQ(line.level, engine::LogLevel::Error);
      EXPECT_NE(line.text.find("/AdsManager"), std::string::npos) << line.text;
      EXPECT_NE(line.text.find("ad slot " + std::to_string(slot)), std::string::npos) << line.text;
    }
  }
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(ads.sceneNumb, (std::array<int, 10>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  // The rejected setter calls must not have replaced the list of a valid slot.
  EXPECT_EQ(interstitials(0), std::vector{UNITYADS});
}

// ---- rewarded waterfall ----

TEST_F(AdsSequenceTest, RewardedAdmobNotLoadedStartsLoadingAndAsksUnityForTheRewardedPlacement) {
  ads.InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO", "UNITYADSREWARDEDVIDEO"}, 3);
  configure();
  // Only the rewarded placement is ready, not the default one, so the show succeeds only if the
  // mediation asks for it by name.
  unity().setReady("rewardedVideo", true);
  forgetRequests();
  ads.ShowRewardedAds(3);
  EXPECT_EQ(requests(), (Requests{"AdmobRewarded.isLoaded", "AdmobRewarded.load(rew-unit)",
                                  "UnityAds.isReady(rewardedVideo)", "UnityAds.show(rewardedVideo)"}));
  EXPECT_TRUE(ads.runRewarded);
  // The placement stays set after the show, and a later refresh asks about it.
  EXPECT_EQ(ads.unityInit->Zone, "rewardedVideo");
}

// Unlike interstitials, rewarded requests have no cursor. AdMob is ready as well, yet it is not
// asked in either round, because the first entry shows each time.
TEST_F(AdsSequenceTest, RewardedRequestsAlwaysStartAtTheFirstEntry) {
  ads.InspectorRewardAdsInit({"UNITYADSREWARDEDVIDEO", "ADMOBREWARDEDVIDEO"}, 3);
  configure();
  unity().setReady(true);
  admob().setReady(AdmobFormat::Rewarded, true);
  forgetRequests();
  for (int i = 0; i < 2; ++i) {
    ads.ShowRewardedAds(3);
    EXPECT_EQ(requests(), (Requests{"UnityAds.isReady(rewardedVideo)", "UnityAds.show(rewardedVideo)"}));
    // Lets the first video's report arrive before the next request.
    rt.step();
  }
}

TEST_F(AdsSequenceTest, FacebookRewardedEntriesNeverShow) {
  // Code 7 is unknown. Here an unknown code shows nothing, whereas an unknown interstitial code
  // goes to AdMob.
  setRewardedList({MyRewardedVideoAdsMediation::FACEBOOKREWARDED, static_cast<MyRewardedVideoAdsMediation>(7)});
  configure();
  unity().setReady(true);
  admob().setReady(AdmobFormat::Rewarded, true);
  forgetRequests();
  ads.ShowRewardedAds(3);
  EXPECT_TRUE(requests().empty());
  EXPECT_FALSE(ads.runRewarded);
}

// The event comes in a later frame, never inside the show call, and only for a video watched
// to the end.
TEST_F(AdsSequenceTest, OnlyAVideoWatchedToTheEndRaisesTheCompletionEvent) {
  // A click counts as watching to the end for both networks; skipping, closing early and failing
  // do not.
  const struct {
    MyRewardedVideoAdsMediation network;
    VideoOutcome outcome;
    int events;
  } cases[] = {
      {MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO, VideoOutcome::Finished, 1},
      {MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO, VideoOutcome::Clicked, 1},
      {MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO, VideoOutcome::Skipped, 0},
      {MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO, VideoOutcome::ClosedEarly, 0},
      {MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO, VideoOutcome::Failed, 0},
      {MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO, VideoOutcome::Finished, 1},
      {MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO, VideoOutcome::Clicked, 1},
      {MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO, VideoOutcome::Skipped, 0},
      {MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO, VideoOutcome::ClosedEarly, 0},
      {MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO, VideoOutcome::Failed, 0},
  };
  configure();
  // One probe hears all the cases, so each case compares the count with the one taken just before
  // its show.
  testing::RewardProbe& screen = probe();
  for (const auto& c : cases) {
    setRewardedList({c.network});
    // Both networks get the same readiness and outcome, while the list names only one, so the
    // result comes from the network under test.
    unity().setReady(true);
    unity().setOutcome(c.outcome);
    admob().setReady(AdmobFormat::Rewarded, true);
    admob().setOutcome(AdmobFormat::Rewarded, c.outcome);
    const int before = screen.heard;
    ads.ShowRewardedAds(3);
    // Holds for the Failed rows too: the flag says that a network accepted the show, not how the
    // video went.
    ASSERT_TRUE(ads.runRewarded);
    EXPECT_EQ(screen.heard, before);
    // The second frame leaves room for a late or doubled report, which would change the count.
    rt.runFrames(2);
    EXPECT_EQ(screen.heard - before, c.events)
        << static_cast<int>(c.network) << " " << sdk::kVideoOutcomeNames[static_cast<int>(c.outcome)].second;
  }
}

// A second set-up must not leave two handlers on AdMob's reports, or one video would pay twice.
TEST_F(AdsSequenceTest, AdmobSetUpTwiceStillReportsEachVideoOnce) {
  setRewardedList({MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO});
  configure();
  configure();
  testing::RewardProbe& screen = probe();
  admob().setReady(AdmobFormat::Rewarded, true);
  ads.ShowRewardedAds(3);
  rt.step();
  EXPECT_EQ(screen.heard, 1);
  // The raise count is checked next to the probe, so a second raise is noticed even if nobody
  // heard it.
  EXPECT_EQ(completed().raisedCount(), 1);
}

// Calls the handler directly, with no network involved. Without a subscriber the raise is skipped,
// not merely unheard, so the count stays 0.
TEST_F(AdsSequenceTest, TheEventWithoutSubscribersIsNotRaised) {
  ads.onRewardedVideoAdCompleted();
  EXPECT_EQ(completed().raisedCount(), 0);
  testing::RewardProbe& screen = probe();
  ads.onRewardedVideoAdCompleted();
  EXPECT_EQ(screen.heard, 1);
  EXPECT_EQ(completed().raisedCount(), 1);
}

// ---- refresh ----

// Each refresh asks both networks, so a flag follows what its network holds: a video that
// stops being ready, or is used up by a show, makes its flag false again.
TEST_F(AdsSequenceTest, RefreshAsksEveryNetworkSoTheFlagsFollowWhatIsLoaded) {
  configure();
  unity().setReady(true);
  forgetRequests();
  const auto& flags = rt.service<RewardedAvailability>();

  ads.LoadRewarded();  // Unity Ads asked about its default placement; AdMob reloads
  // AdMob is asked twice: the first answer decides whether to start a load, the second sets the
  // flag. As the load cannot finish within the call, the flag is still false after this refresh.
  EXPECT_EQ(requests(), (Requests{"UnityAds.isReady", "AdmobRewarded.isLoaded", "AdmobRewarded.load(rew-unit)",
                                  "AdmobRewarded.isLoaded"}));
  EXPECT_TRUE(flags.UnityRewardLoaded);
  EXPECT_FALSE(flags.AdmobRewardLoaded);

  // From here loads succeed, so the one started by the first refresh completes in the step. The
  // next refresh finds the video and requests no further load.
  admob().setLoadsSucceed(AdmobFormat::Rewarded, true);
  rt.step();
  ads.LoadRewarded();
  EXPECT_EQ(requests(), (Requests{"UnityAds.isReady", "AdmobRewarded.isLoaded", "AdmobRewarded.isLoaded"}));
  EXPECT_TRUE(flags.AdmobRewardLoaded);

  // Only Unity Ads changes, so its flag must drop while AdMob's stays as it was.
  unity().setReady(false);
  ads.LoadRewarded();
  EXPECT_FALSE(flags.UnityRewardLoaded);
  EXPECT_TRUE(flags.AdmobRewardLoaded);
  EXPECT_FALSE(flags.FbRewardLoaded);
}

TEST_F(AdsSequenceTest, AShownRewardedVideoIsNoLongerAvailable) {
  setRewardedList({MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO});
  configure();
  admob().setLoadsSucceed(AdmobFormat::Rewarded, true);
  // Two refreshes are needed: the first starts the load, the step completes it, and the second
  // sees the video and sets the flag.
  ads.LoadRewarded();
  rt.step();
  ads.LoadRewarded();
  const auto& flags = rt.service<RewardedAvailability>();
  ASSERT_TRUE(flags.AdmobRewardLoaded);
  ads.ShowRewardedAds(3);
  // No step and no refresh come in between: the show call itself clears the flag, so a button
  // cannot offer the used video until the next refresh.
  EXPECT_FALSE(flags.AdmobRewardLoaded);
}

TEST_F(AdsSequenceTest, RefreshAfterARewardedShowAsksUnityAboutThatPlacement) {
  setRewardedList({MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO});
  configure();
  // Unity Ads is not ready and nothing shows, yet the request has already switched the placement,
  // and the refresh keeps using it.
  ads.ShowRewardedAds(3);
  forgetRequests();
  ads.LoadRewarded();
  EXPECT_EQ(requests().front(), "UnityAds.isReady(rewardedVideo)");
}

// ---- banners ----

TEST_F(AdsSequenceTest, BannerKindsOtherThanZeroAndOneDoNothing) {
  // An ad unit is stored, so a missing identifier cannot be the reason that no banner appears.
  rt.store().setString("ID_2", "banner-unit");
  for (int kind : {2, -1, 5}) ads.ShowBannerAds(kind);
  EXPECT_TRUE(requests().empty());
  EXPECT_TRUE(admob().banners().empty());
}

TEST_F(AdsSequenceTest, FixedBannerComesFromTheStoredAdUnitAndGoesWithDestroy) {
  // Banners take their ad unit from the store and not from a set-up call, which is why this test
  // runs without `configure`.
  rt.store().setString("ID_2", "banner-unit");
  admob().setReady(AdmobFormat::Banner, true);
  ads.ShowBannerAds(0);
  EXPECT_TRUE(rt.log().contains("banner-unit"));
  ASSERT_EQ(admob().banners().size(), 1u);
  // The handle is copied out of the network's list because it is read again after the banner is
  // destroyed.
  const auto banner = admob().banners().front();
  EXPECT_EQ(banner->adUnitId(), "banner-unit");
  EXPECT_EQ(banner->size(), (sdk::BannerSize{280, 50, false}));
  EXPECT_EQ(banner->position(), (sdk::BannerPosition{sdk::BannerAnchor::Custom, 40, 250}));
  EXPECT_EQ(banner->lastRequest(), sdk::AdmobRequest{});  // plain: no tag, no extras
  EXPECT_EQ(ads.admobBanner->adSize, (sdk::BannerSize{280, 50, false}));
  // The banner becomes visible only once its load resolves, a frame after the request.
  rt.step();
  EXPECT_TRUE(banner->visible());

  forgetRequests();
  ads.DestroyBannerAds();
  EXPECT_TRUE(rt.log().contains("destroyed"));
  // The order is fixed: hide first, then destroy.
  EXPECT_EQ(requests(), (Requests{"AdmobBanner.hide", "AdmobBanner.destroy"}));
  EXPECT_TRUE(banner->hidden());
  EXPECT_TRUE(banner->destroyed());
  EXPECT_FALSE(banner->visible());
}

TEST_F(AdsSequenceTest, BannerKindOneIsTheTopSmartBanner) {
  rt.store().setString("ID_2", "banner-unit");
  ads.ShowBannerAds(1);
  EXPECT_EQ(requests(), (Requests{"AdmobBanner.create(banner-unit, smart at top)", "AdmobBanner.load(banner-unit)"}));
  ASSERT_EQ(admob().banners().size(), 1u);
  EXPECT_EQ(admob().banners().front()->position().anchor, sdk::BannerAnchor::Top);
  // The mediation must keep the very banner the network created, as that is the one a later
  // destroy acts on.
  EXPECT_EQ(ads.admobBanner->bannerViewloading, admob().banners().front());
}

// ---- identifiers and the offline set-up ----

TEST_F(AdsSequenceTest, IdentifiersAreCopiedAndAllFifteenStored) {
  AdIdentifiers id;
  // Fills entries 0 to 12 of fifteen. The last two stay absent, to check below how missing entries
  // are stored.
  for (size_t n = 0; n <= 12; ++n) id[n] = "id-" + std::to_string(n);
  ads.AdsIdsInit(id);
  const AdNetworkIDs& ids = ads.AdIdList;
  EXPECT_EQ(ids.AdmobInterstitialAdUnitID, "id-0");
  EXPECT_EQ(ids.AdmobRewardedVideoAdUnitID, "id-1");
  EXPECT_EQ(ids.AdmobBannerAdUnitID, "id-2");
  EXPECT_EQ(ids.AdmobNativeAdUnitID, "id-3");
  EXPECT_EQ(ids.ApplovinID, "id-4");
  EXPECT_EQ(ids.UnityadsAppID, "id-5");
  EXPECT_EQ(ids.StartappApplicationId, "id-6");
  EXPECT_EQ(ids.ChartboostAppID, "id-11");
  EXPECT_EQ(ids.ChartboostAppSignature, "id-12");
  for (size_t n = 0; n <= 12; ++n) EXPECT_EQ(rt.store().getString("ID_" + std::to_string(n)), "id-" + std::to_string(n));
  for (const char* key : {"ID_13", "ID_14"}) {
    EXPECT_TRUE(rt.store().hasKey(key)) << key;  // absent entries are stored as ""
    // The default "unset" tells a stored empty string from a missing key, which would return the
    // default.
    EXPECT_EQ(rt.store().getString(key, "unset"), "");
  }
}

TEST_F(AdsSequenceTest, OnlyPresentIdentifiersSetTheirNetworkUpAndEmptyIsPresent) {
  AdIdentifiers id;
  // Presence is decided by the entry being there and not by its text: Unity Ads is initialized
  // with an empty id, and the networks without an entry get no request at all.
  id[ad_id::Unityads] = "";
  ads.AdsIdsInit(id);
  EXPECT_EQ(requests(), Requests{"UnityAds.initialize"});
}

// Nothing is forgotten before the check, so the list is everything since the runtime began:
// creating the mediation and running its first frame ask no network.
TEST_F(AdsSequenceTest, SetUpRequestsEachNetworkInOrder) {
  configure();
  EXPECT_EQ(requests(), (Requests{"AdmobInterstitial.create(int-unit)", "AdmobInterstitial.load(int-unit)",
                                  "AdmobRewarded.load(rew-unit)", "UnityAds.initialize(unity-game)",
                                  "AppLovin.setSdkKey(applovin-key)", "AppLovin.initialize",
                                  "AppLovin.setEventListener(AdsManager)", "AppLovin.preloadInterstitial"}));
}

// The data directory is new, so each stored identifier reads as empty. Empty still counts as
// present, so every network is set up, and the journal shows its calls without an argument.
TEST_F(AdsSequenceTest, OfflineSetUpOnAFirstRunSetsEveryNetworkUpWithEmptyIdentifiers) {
  ads.AdsIdsInit_withoutNet();
  EXPECT_EQ(requests(), (Requests{"AdmobInterstitial.create", "AdmobInterstitial.load", "AdmobRewarded.load",
                                  "UnityAds.initialize", "AppLovin.setSdkKey", "AppLovin.initialize",
                                  "AppLovin.setEventListener(AdsManager)", "AppLovin.preloadInterstitial"}));
  EXPECT_FALSE(rt.store().hasKey("ID_0"));  // reading writes nothing
  rt.step();
  // The failed load is reported a frame later, through the handler that the set-up attached.
  EXPECT_TRUE(rt.log().contains("HandleInterstitialFailedToLoad event received with message: "));
}

TEST(AdsOffline, IdentifiersStoredOnceAreReadBackByALaterStart) {
  testing::TempDir dir;
  {
    // The first runtime lives only in this block, so it is gone before the second one opens the
    // same directory and has to read what was stored.
    engine::Runtime rt({.dataDir = dir.path()});
    auto& ads = rt.createObject("AdsManager").addComponent<AdsSequence>();
    AdIdentifiers id;
    for (size_t n = 0; n < kAdIdentifierCount; ++n) id[n] = "stored-" + std::to_string(n);
    ads.AdsIdsInit(id);
  }
  engine::Runtime rt({.dataDir = dir.path()});
  auto& ads = rt.createObject("AdsManager").addComponent<AdsSequence>();
  ads.AdsIdsInit_withoutNet();
  EXPECT_EQ(ads.AdIdList.AdmobInterstitialAdUnitID, "stored-0");
  EXPECT_EQ(ads.AdIdList.AdmobBannerAdUnitID, "stored-2");
  EXPECT_EQ(ads.AdIdList.ApplovinID, "stored-4");
  EXPECT_EQ(ads.AdIdList.StartappApplicationId, "stored-6");
  EXPECT_EQ(ads.AdIdList.ChartboostAppSignature, "stored-12");
  // The restored values must reach the networks and the per-network objects, not only the
  // mediation's own identifier list.
  EXPECT_EQ(rt.service<sdk::UnityAdsNetwork>().gameId(), "stored-5");
  EXPECT_EQ(rt.service<sdk::AppLovinNetwork>().sdkKey(), "stored-4");
  EXPECT_EQ(ads.admobrewardedInit->adID, "stored-1");
  EXPECT_EQ(ads.admobInit->interstitial->adUnitId(), "stored-0");
}

TEST(AdsOffline, OfflineListsAreFourRandomCodesPerSlotLoggedByName) {
  // Several seeds make it likelier that a draw outside 0 to 4 is caught. Code 5, CHARTBOOST, is
  // never part of an offline list.
  for (uint64_t seed : {1u, 2u, 3u}) {
    engine::Runtime rt({.seed = seed});
    auto& ads = rt.createObject("AdsManager").addComponent<AdsSequence>();
    // Cleared after the mediation was added, and no frame is run, so the log holds only the drawn
    // names and can be compared as a whole.
    rt.log().clear();
    ads.InspectorInterstitialAdsInit_Withoutnet();
    std::vector<std::string> drawn;
    for (const AdScene& slot : ads.scenesArray) {
      const auto& list = slot.interstialScene.interstitialAndVideoDetails;
      ASSERT_EQ(list.size(), 4u);
      for (auto code : list) {
        EXPECT_GE(static_cast<int>(code), 0);
        EXPECT_LE(static_cast<int>(code), 4);
        // Collected slot by slot and, within a slot, by position; the log must follow the same
        // order.
        drawn.emplace_back(memberName(code));
      }
    }
    std::vector<std::string> logged;
    for (const auto& line : rt.log().lines()) logged.push_back(line.text);
    EXPECT_EQ(logged, drawn);
  }
}

TEST_F(AdsSequenceTest, OfflineRewardedAndNativeListsFillTheRewardedSlot) {
  ads.InspectorRewardAdsInit_Withoutnet();
  ads.InspectorNativeAdsInit_Withoutnet();
  using R = MyRewardedVideoAdsMediation;
  // The order matters, since a rewarded request starts at the first entry: Unity Ads is asked
  // first, then AdMob, and the Facebook entry at the end never shows.
  EXPECT_EQ(ads.scenesArray[3].rewardedScene.RewardedVideoDetails,
            (std::vector{R::UNITYADSREWARDEDVIDEO, R::ADMOBREWARDEDVIDEO, R::FACEBOOKREWARDED}));
  EXPECT_EQ(ads.scenesArray[3].nativeAdScene.NativeDetails,
            (std::vector{MyNativeAdsMediation::FacebookNative, MyNativeAdsMediation::AdmobNative}));
  EXPECT_TRUE(ads.scenesArray[0].rewardedScene.RewardedVideoDetails.empty());
}

TEST_F(AdsSequenceTest, NativeOperationsDoNothing) {
  // The native list is filled first, so the silence comes from the operations themselves and not
  // from an empty list.
  ads.InspectorNativeAdsInit_Withoutnet();
  configure();
  forgetRequests();
  ads.ShowNativeAds(3);
  ads.NativeDestroy();
  EXPECT_TRUE(requests().empty());
}

// ---- the shared instance ----

// Two scenes, each with a mediation object at the root.
std::filesystem::path writeTwoScenes(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "scenes");
  const std::string mediation = "  - name: AdsManager\n    components: [{ type: AdsSequence }]\n";
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the runtime is built from the returned path.
  std::ofstream(dir / "build.yaml") << "first: A\nscenes: [A, B]\n";
  std::ofstream(dir / "scenes/A.yaml") << "scene: A\nobjects:\n" << mediation;
  // Only B has the object "Other", by which a test can tell that B's content really was loaded.
  std::ofstream(dir / "scenes/B.yaml") << "scene: B\nobjects:\n" << mediation << "  - name: Other\n";
  return dir;
}

// Runs a whole runtime on the two scene files, for the rules about which mediation is the shared
// one.
class AdsInstanceTest : public ::testing::Test {
 protected:
  // Counts the mediations that reached their first frame, as each of them logs "Start" once.
  int starts() {
    const auto& lines = rt.log().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.text == "Start"; }));
  }
  // The directories must be declared before `rt`: members are initialized in this order and
  // destroyed in reverse, so the paths exist when the runtime is built and outlast it.
  testing::TempDir content, data;
  engine::Runtime rt{{.contentDir = writeTwoScenes(content.path()), .dataDir = data.path()}};
};

TEST_F(AdsInstanceTest, TheFirstMediationSurvivesSceneChangesAndALaterCopyRemovesItself) {
  rt.loadSceneNow("A");
  rt.step();
  const auto first = AdsSequence::instance(rt);
  ASSERT_TRUE(first);
  EXPECT_EQ(&first->gameObject(), rt.findByPath("/AdsManager"));

  rt.loadScene("B");
  // `loadScene` does not switch at once as `loadSceneNow` does; the frames carry out the change
  // and let B's copy remove itself.
  rt.runFrames(2);
  EXPECT_EQ(rt.sceneName(), "B");
  EXPECT_EQ(AdsSequence::instance(rt), first);
  EXPECT_FALSE(first->destroyed());
  // B's file has a mediation too, so a single one left means that the copy is gone, not just
  // ignored.
  EXPECT_EQ(rt.findObjectsOfType<AdsSequence>().size(), 1u);
  EXPECT_NE(rt.findByPath("/Other"), nullptr);
  EXPECT_EQ(starts(), 1);  // the copy never started
}

TEST_F(AdsInstanceTest, AMediationBelowTheRootIsReportedAsNotSurviving) {
  // The mediation sits under a Canvas. It still becomes the shared instance, but only a root
  // object is kept across scenes, so the log warns about it.
  auto roots = engine::SceneLoader(rt).buildFrom(
      YAML::Load("objects:\n  - name: Canvas\n    children:\n      - name: Ads\n        components: [{ type: AdsSequence }]\n"),
      "test.yaml");
  for (auto& root : roots) rt.addRoot(std::move(root));
  ASSERT_TRUE(AdsSequence::instance(rt));
  EXPECT_TRUE(rt.log().contains("AdsSequence on /Canvas/Ads: the mediation is not a scene root object"));
}

TEST_F(AdsInstanceTest, AMediationGoneWithItsSceneGivesWayToTheNextScenesMediation) {
  // Overwrites scene A before it is first loaded, so that its mediation lies below the root and
  // goes away with the scene.
  std::ofstream(content.path() / "scenes/A.yaml")
      << "scene: A\nobjects:\n  - name: Canvas\n    children:\n      - name: Ads\n        components: [{ type: AdsSequence }]\n";
  rt.loadSceneNow("A");
  rt.step();
  const auto first = AdsSequence::instance(rt);
  ASSERT_TRUE(first);

  rt.loadScene("B");
  rt.runFrames(2);
  EXPECT_TRUE(first->destroyed());
  // The shared instance must not stay on the destroyed component, or B's mediation would take
  // itself for a copy and remove itself as well.
  const auto next = AdsSequence::instance(rt);
  ASSERT_TRUE(next);
  EXPECT_FALSE(next->destroyed());
  EXPECT_EQ(&next->gameObject(), rt.findByPath("/AdsManager"));
  // Both mediations started: A's first and then its successor in B.
  EXPECT_EQ(starts(), 2);

  // The new instance is a root: it survives, and serves requests from then on.
  rt.loadScene("A");
  rt.runFrames(2);
  EXPECT_EQ(AdsSequence::instance(rt), next);
  EXPECT_FALSE(next->destroyed());
  EXPECT_EQ(rt.findObjectsOfType<AdsSequence>().size(), 1u);
  next->InspectorInterstitialAdsInit({"APPLOVININTERSTITIAL"}, 0);
  next->ShowInterstitialAds(0);
  // AppLovin was never set up here, but being asked at all shows that the request passed through
  // the new instance.
  EXPECT_EQ(rt.service<sdk::AdJournal>().calls().back().text(), "AppLovin.hasPreloadedInterstitial");
}

TEST_F(AdsInstanceTest, SceneFilesMayGiveTheSlotsTheirLists) {
  // Slots are matched by their place in the list, so the two `{}` entries are needed to put the
  // rewarded list at index 3; they leave slots 1 and 2 at their defaults.
  auto roots = engine::SceneLoader(rt).buildFrom(YAML::Load(R"(objects:
  - name: AdsManager
    components:
      - type: AdsSequence
        scenesArray:
          - { placeholderName: MainMenu, interstialScene: { interstitialAndVideoDetails: [UNITYADS, CHARTBOOST] } }
          - {}
          - {}
          - { rewardedScene: { RewardedVideoDetails: [ADMOBREWARDEDVIDEO] } }
)"),
                                                 "test.yaml");
  for (auto& root : roots) rt.addRoot(std::move(root));
  const auto& ads = *AdsSequence::instance(rt);
  EXPECT_EQ(ads.scenesArray[0].placeholderName, AdsPlacement::MainMenu);
  EXPECT_EQ(ads.scenesArray[0].interstialScene.interstitialAndVideoDetails, (std::vector{UNITYADS, CHARTBOOST}));
  EXPECT_EQ(ads.scenesArray[3].rewardedScene.RewardedVideoDetails,
            std::vector{MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO});
}

TEST_F(AdsInstanceTest, TheInstanceStillAnswersAfterItsObjectIsGone) {
  rt.loadSceneNow("A");
  rt.step();
  // This handle keeps the component usable after its object is destroyed, so a caller that still
  // holds it can make requests.
  auto ads = AdsSequence::instance(rt);
  ads->InspectorInterstitialAdsInit({"APPLOVININTERSTITIAL"}, 0);
  rt.destroy(ads->gameObject());
  rt.step();
  ASSERT_TRUE(ads->destroyed());
  ads->ShowInterstitialAds(0);
  ads->ShowInterstitialAds(7);
  // The message still gives the full path, although the object can no longer be found in the
  // scene.
  EXPECT_TRUE(rt.log().contains("AdsSequence on /AdsManager: ShowInterstitialAds got ad slot 7"));
  // Slot 7 is refused before any network is asked, so the last recorded request is still the one
  // from slot 0.
  EXPECT_EQ(rt.service<sdk::AdJournal>().calls().back().text(), "AppLovin.hasPreloadedInterstitial");
}

}  // namespace
}  // namespace sniper
