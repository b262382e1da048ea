/*
 * Drives an ad network whose results the test chooses: it sets how loads and shows turn out, makes
 * requests, then lets a frame pass with rt.step(). A request returns before its result is known,
 * so checks come in pairs, nothing before the step and the outcome after it. Notifications gather
 * in one list on the fixture, which also shows their order.
 */
#include "platform/sdk/admob_network.h"

#include <gtest/gtest.h>

#include "platform/engine/runtime.h"
#include "platform/sdk/ad_journal.h"

namespace sniper::sdk {
namespace {

using Kind = AdmobNoticeKind;

class AdmobNetworkTest : public ::testing::Test {
 protected:
  AdmobNetwork& network() { return rt.service<AdmobNetwork>(); }
  // An ad object whose notifications land in `notices`.
  template <class Ad>
  std::shared_ptr<Ad> listened(std::shared_ptr<Ad> ad) {
    // Listened ads of one test share the list, so it must be cleared wherever notices from an
    // earlier step would spoil a comparison.
    ad->setListener([this](const AdmobNotice& n) { notices.push_back(n); });
    return ad;
  }
  std::vector<Kind> kinds() const {
    std::vector<Kind> out;
    for (const auto& n : notices) out.push_back(n.kind);
    return out;
  }
  engine::Runtime rt;
  std::vector<AdmobNotice> notices;
};

TEST_F(AdmobNetworkTest, ALoadResolvesInTheNextFrameNeverInsideTheCall) {
  network().setLoadsSucceed(AdmobFormat::Interstitial, true);
  auto ad = listened(network().createInterstitial("unit"));
  ad->load({});
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(notices.empty());
  rt.step();
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(kinds(), std::vector{Kind::Loaded});
}

TEST_F(AdmobNetworkTest, FailedLoadsSayWhy) {
  // The empty unit is paired with fill switched on, so its message can come from the id alone.
  const struct {
    std::string unit;
    bool fill;
    std::string message;
  } cases[] = {{"unit", false, "No fill"}, {"", true, "Invalid ad unit id"}};
  for (const auto& c : cases) {
    notices.clear();
    network().setLoadsSucceed(AdmobFormat::Interstitial, c.fill);
    auto ad = listened(network().createInterstitial(c.unit));
    ad->load({});
    rt.step();
    EXPECT_FALSE(ad->isLoaded());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Kind::FailedToLoad);
    EXPECT_EQ(notices[0].message, c.message);
  }
}

TEST_F(AdmobNetworkTest, ReadyLoadsEveryAdAskedForAtOnceAndLaterLoadsSucceed) {
  auto asked = listened(network().createInterstitial("unit"));
  // Left without a listener, so its later load adds nothing to notices.
  auto unasked = network().createInterstitial("unit");
  asked->load({});
  // Unlike an ordinary load this takes effect at once: the ad is loaded before any step. An ad
  // that never asked stays unloaded.
  network().setReady(AdmobFormat::Interstitial, true);
  EXPECT_TRUE(asked->isLoaded());
  EXPECT_FALSE(unasked->isLoaded());
  EXPECT_FALSE(network().rewardedVideo()->isLoaded());  // another format
  // Had the earlier load stayed open, this step would deliver a second notice.
  rt.step();
  EXPECT_EQ(kinds(), std::vector{Kind::Loaded});  // the pending load is answered by the control
  unasked->load({});
  rt.step();
  EXPECT_TRUE(unasked->isLoaded());

  // Withdrawing readiness also unloads an ad that has already loaded.
  network().setReady(AdmobFormat::Interstitial, false);
  EXPECT_FALSE(asked->isLoaded());
}

// What the player does decides the notifications of a shown ad, all in the next frame.
TEST_F(AdmobNetworkTest, AShownAdReportsWhatThePlayerDid) {
  // Finished and Clicked earn the reward, and a click adds LeftApplication just before Closed.
  // Skipped and ClosedEarly look alike to the listener, with no reward. Failed gives no notice at
  // all, not even Opening. An interstitial never reports Rewarded.
  const struct {
    AdmobFormat format;
    VideoOutcome outcome;
    std::vector<Kind> notices;
  } cases[] = {
      {AdmobFormat::Rewarded, VideoOutcome::Finished, {Kind::Opening, Kind::Rewarded, Kind::Closed}},
      {AdmobFormat::Rewarded, VideoOutcome::Clicked, {Kind::Opening, Kind::Rewarded, Kind::LeftApplication, Kind::Closed}},
      {AdmobFormat::Rewarded, VideoOutcome::Skipped, {Kind::Opening, Kind::Closed}},
      {AdmobFormat::Rewarded, VideoOutcome::ClosedEarly, {Kind::Opening, Kind::Closed}},
      {AdmobFormat::Rewarded, VideoOutcome::Failed, {}},
      {AdmobFormat::Interstitial, VideoOutcome::Finished, {Kind::Opening, Kind::Closed}},
      {AdmobFormat::Interstitial, VideoOutcome::Clicked, {Kind::Opening, Kind::LeftApplication, Kind::Closed}},
  };
  auto interstitial = listened(network().createInterstitial("unit"));
  auto rewarded = listened(network().rewardedVideo());
  for (const auto& c : cases) {
    network().setReady(c.format, true);
    network().setOutcome(c.format, c.outcome);
    // Showing uses an ad up, so each round has to load again. Both ads load though one is shown,
    // and the clear after the step removes the load notices, leaving those of the show to compare.
    interstitial->load({});
    rewarded->load({}, "unit");
    rt.step();
    notices.clear();
    if (c.format == AdmobFormat::Rewarded)
      rewarded->show();
    else
      interstitial->show();
    EXPECT_TRUE(notices.empty());
    rt.step();
    EXPECT_EQ(kinds(), c.notices) << static_cast<int>(c.format) << " " << static_cast<int>(c.outcome);
    EXPECT_FALSE(rewarded->showing());
    // This holds for Failed too: a show that goes wrong still costs the loaded ad.
    EXPECT_FALSE(c.format == AdmobFormat::Rewarded ? rewarded->isLoaded() : interstitial->isLoaded());  // used up
  }
}

TEST_F(AdmobNetworkTest, ShowingWithNothingLoadedDoesNothing) {
  auto ad = listened(network().createInterstitial("unit"));
  ad->show();
  rt.step();
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(ad->showing());
}

TEST_F(AdmobNetworkTest, ADestroyedAdReportsNothingMore) {
  network().setReady(AdmobFormat::Interstitial, true);
  auto ad = listened(network().createInterstitial("unit"));
  ad->load({});
  rt.step();
  ad->show();
  // Destroyed between the show and the frame that would report it, so the waiting Opening and
  // Closed must be dropped. The load that follows is ignored as well, and the one Loaded comes
  // from the first load.
  ad->destroy();
  ad->load({});
  rt.step();
  EXPECT_EQ(kinds(), std::vector{Kind::Loaded});
  EXPECT_FALSE(ad->isLoaded());
}

TEST_F(AdmobNetworkTest, AnAdDroppedByItsHoldersLeavesNothingBehind) {
  network().setReady(AdmobFormat::Interstitial, true);
  {
    // The block drops the test's only reference while the load is still waiting. If the network
    // kept the ad alive, the step would put a Loaded notice in the list.
    auto ad = listened(network().createInterstitial("unit"));
    ad->load({});
  }
  rt.step();  // the pending load finds the ad gone
  EXPECT_TRUE(notices.empty());
}

TEST_F(AdmobNetworkTest, EveryRequestIsRecordedByFormat) {
  auto banner = network().createBanner("b", {280, 50, false}, {BannerAnchor::Custom, 40, 250});
  banner->load({});
  // The answer is thrown away because the question itself is what gets recorded.
  banner->isLoaded();
  banner->hide();
  banner->destroy();
  // The rewarded ad gets its unit with the load, and fetching it leaves no create record. No step
  // is run here, so requests are recorded when made, even a show with nothing loaded yet.
  network().rewardedVideo()->load({}, "r");
  network().rewardedVideo()->show();
  std::vector<std::string> calls;
  for (const auto& c : rt.service<AdJournal>().calls()) calls.push_back(c.text());
  EXPECT_EQ(calls, (std::vector<std::string>{"AdmobBanner.create(b, 280x50 at 40,250)", "AdmobBanner.load(b)",
                                             "AdmobBanner.isLoaded", "AdmobBanner.hide", "AdmobBanner.destroy",
                                             "AdmobRewarded.load(r)", "AdmobRewarded.show"}));
}

TEST_F(AdmobNetworkTest, ABannerIsVisibleOnceLoadedUntilHidden) {
  network().setReady(AdmobFormat::Banner, true);
  auto banner = network().createBanner("b", kSmartBanner, {BannerAnchor::Top, 0, 0});
  banner->load({});
  // Readiness set beforehand does not shorten the wait: the banner appears with the frame that
  // answers its load.
  EXPECT_FALSE(banner->visible());
  rt.step();
  EXPECT_TRUE(banner->visible());
  banner->hide();
  EXPECT_FALSE(banner->visible());
  // Hiding keeps the banner in the network's list.
  EXPECT_EQ(network().banners(), std::vector{banner});
}

}  // namespace
}  // namespace sniper::sdk
